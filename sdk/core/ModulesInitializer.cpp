/*
 * Collects one initialiser per module, then runs them one at a time as a coroutine. AddInitializer
 * fills a map sorted by module; Run walks it, awaits each initialiser and raises the progress and
 * completion events. After the last one it calls PostInitialize on them and closes the map to
 * additions. The init observer is optional, and without a routine runner there are no time limits.
 */
#include "sdk/core/ModulesInitializer.h"

#include "sdk/core/Brisvane.h"
#include "sdk/core/CommonUtility.h"
#include "sdk/core/IRoutineRunner.h"
#include "sdk/core/InitObserver.h"
#include "sdk/core/RoutinesUtility.h"
#include "sdk/core/Settings.h"

namespace brisvane {

bool ModulesInitializer::AddInitializer(std::shared_ptr<IModuleInitializer> initializer) {
  if (modulesInitialized_) {
    Brisvane::Logger().LogError("Cannot add module initializer, when modules already initialized.");
    return false;
  }
  if (!initializer) {
    Brisvane::Logger().LogError("Initializer cannot be null.");
    return false;
  }
  const ModuleType module = initializer->Module();
  if (initializers_.contains(module)) {
    Brisvane::Logger().LogError(std::string(ToString(module)) + " initializer already added!");
    return false;
  }
  initializers_.emplace(module, std::move(initializer));
  return true;
}

bool ModulesInitializer::IsModuleInitialized(ModuleType module) const {
  auto it = initializers_.find(module);
  return it != initializers_.end() && it->second->IsInitialized();
}

// The object must already be owned by a shared_ptr, or shared_from_this throws; the pointer is
// copied into the coroutine and keeps the object alive across its waits.
engine::Routine ModulesInitializer::InitializeAllModules() { return Run(shared_from_this()); }

engine::Routine ModulesInitializer::Run(std::shared_ptr<ModulesInitializer> self) {
  // A second call during or after a pass ends at once, so it starts no initialiser twice.
  if (self->modulesInitialized_ || self->running_) co_return;
  self->running_ = true;
  ServiceLocator& locator = self->locator_ ? *self->locator_ : Brisvane::ServiceLocator();
  auto observer = locator.Resolve<IInitObserver>();
  auto runner = locator.Resolve<IRoutineRunner>();
  const float perModule = self->initializers_.empty() ? 0.f : 1.f / static_cast<float>(self->initializers_.size());
  float progress = 0.f;

  // A copy: the map is closed to additions only once the pass ends.
  auto initializers = self->initializers_;
  for (const auto& [module, initializer] : initializers) {
    // A module skipped here adds no progress; the final 1 makes up for it.
    if (initializer->IsInitialized()) continue;
    const double start = observer ? observer->CurrentTime() : 0.0;
    Brisvane::Logger().LogInfo(std::string(ToString(module)) + " Module Initialization");
    const float timeout = initializer->InitializationTimeout().value_or(Brisvane::Settings().coreSettings.ModuleInitializationTimeout);
    bool timedOut = false;
    if (runner && timeout > 0.f) {
      // Started on the runner rather than awaited directly, so that there is a handle by which it
      // can be stopped.
      engine::RoutineHandle handle = runner->Run(initializer->Initialize());
      std::function<bool()> finished = [handle] { return !handle.IsRunning(); };
      engine::Routine wait = RoutinesUtility::WaitUntilOrTimeout(std::move(finished), timeout, &timedOut);
      co_await std::move(wait);
      if (timedOut) {
        runner->Stop(handle);
        Brisvane::Logger().LogError(std::string(ToString(module)) + " Module Initialization did not end within " +
                                    CommonUtility::ToStringInvariant(timeout, 1) + " s; counted as failed");
      }
    } else {
      engine::Routine run = initializer->Initialize();
      co_await std::move(run);
    }
    if (observer) observer->SetModuleInitTime(module, start);
    // With four modules to run, the progress goes 0.25, 0.5, 0.75, 1; a timed-out module counts
    // here but does not raise OnModuleInitialized.
    progress += perModule;
    self->ModuleInitializationProgress.Invoke(progress);
    if (!timedOut) self->OnModuleInitialized.Invoke(module);
  }
  self->ModuleInitializationProgress.Invoke(1.f);
  // Runs for timed-out and skipped modules too, while AreModulesInitialized is still false.
  for (const auto& [module, initializer] : initializers) initializer->PostInitialize();
  self->modulesInitialized_ = true;
  self->running_ = false;
}

}  // namespace brisvane
