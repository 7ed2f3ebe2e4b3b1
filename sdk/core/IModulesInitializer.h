#pragma once
#include <memory>

#include "engine/scene/Event.h"
#include "engine/time/Routine.h"
#include "sdk/core/IModuleInitializer.h"

namespace brisvane {

class IModulesInitializer {
 public:
  virtual ~IModulesInitializer() = default;
  engine::Event<ModuleType> OnModuleInitialized;
  engine::Event<float> ModuleInitializationProgress;  // 0..1 over the modules
  virtual bool AddInitializer(std::shared_ptr<IModuleInitializer> initializer) = 0;
  virtual engine::Routine InitializeAllModules() = 0;
  // False when no initialiser of that type exists.
  virtual bool IsModuleInitialized(ModuleType module) const = 0;
};

}  // namespace brisvane
