#pragma once
// The SDK's modules in the order their configuration entries run while the application loads.
// Call Brisvane::ConfigureModules(SdkModules()) once, before the first scene.
#include <span>

#include "sdk/core/ModuleEntry.h"

namespace brisvane {

std::span<const ModuleEntry> SdkModules();

}  // namespace brisvane
