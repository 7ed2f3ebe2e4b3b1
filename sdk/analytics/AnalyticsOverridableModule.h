#pragma once

namespace brisvane {

// Flags.
enum class AnalyticsOverridableModule { None = 0, AppMetrica = 1, AppsFlyer = 2, Firebase = 4, OrmAnalytics = 8 };

}  // namespace brisvane
