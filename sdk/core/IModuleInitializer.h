#pragma once
#include <optional>

#include "engine/time/Routine.h"
#include "sdk/core/ModuleType.h"

namespace brisvane {

class IModuleInitializer {
 public:
  virtual ~IModuleInitializer() = default;
  virtual bool IsInitialized() const = 0;
  virtual ModuleType Module() const = 0;
  // The module's step-wise start-up; it sets IsInitialized when done.
  virtual engine::Routine Initialize() = 0;
  virtual void PostInitialize() = 0;
  // The longest the modules initialiser waits for Initialize() to end, in real seconds; nothing
  // takes CoreSettings.ModuleInitializationTimeout. A module that waits on the player (the
  // privacy window) answers 0: no limit.
  virtual std::optional<float> InitializationTimeout() const { return std::nullopt; }
};

}  // namespace brisvane
