/*
 * Hands out one constant tab tree, built on the first call and shared by reference afterwards;
 * leaves such as "Modules" name the pages.
 */
#include "sdk/debug/TabConfig.h"

namespace brisvane {

const TabConfig& DebugConfig::Config() {
  static const TabConfig config{
      "Base",
      {
          {"Commands", {{"Application", {}}, {"Analytics", {}}, {"Remote Config", {}}, {"Advertising", {}}, {"Privacy Policy", {}}}},
          {"Configuration", {{"Modules", {}}, {"IDs", {}}, {"Package Versions", {}}}},
          {"Settings", {{"Debug", {}}, {"Performance", {}}}},
      }};
  return config;
}

}  // namespace brisvane
