#pragma once
namespace brisvane {

// Which remote-configuration backend the SDK installs.
enum class RemoteConfigServiceType { Firebase = 0, GameAnalytics = 1 };

}  // namespace brisvane
