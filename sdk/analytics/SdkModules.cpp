/*
 * Lists the SDK's modules, pairing a name with the function that configures it.
 */
#include "sdk/analytics/SdkModules.h"

#include "sdk/analytics/AnalyticsModuleInstaller.h"

namespace brisvane {

std::span<const ModuleEntry> SdkModules() {
  // Static, because the returned span only points at this array and does not own it.
  static const ModuleEntry entries[] = {
      {"analytics", &AnalyticsConfiguration::Configure},
  };
  return entries;
}

}  // namespace brisvane
