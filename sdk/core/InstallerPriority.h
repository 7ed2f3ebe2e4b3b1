#pragma once

namespace brisvane {

// Installers run in ascending priority; equal priorities in the order they were added.
enum class InstallerPriority {
  Instant = 0,
  ModulesInitializer = 1,
  Module = 2,
  Service = 3,
  AnalyticsService = 4,
  AdvertisingService = 5,
  Default = 6,
  Debug = 7,
};

const char* ToString(InstallerPriority priority);

}  // namespace brisvane
