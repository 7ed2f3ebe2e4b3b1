#pragma once
// The SDK's static entry and its root. The root (scene object "Brisvane", kept across scene
// loads) is made on first use of Instance() or Initialize(); start-up runs as one routine on it:
// installers by priority, progress 0.1, the module initialisers in ModuleType order with progress
// 0.1 + 0.9 x done / modules, then at the end of that frame progress 1.0, IsInitialized and the
// one-shot OnInitialized. Main thread only.
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>

#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "sdk/core/ILogger.h"
#include "sdk/core/ModuleEntry.h"
#include "sdk/core/ModuleType.h"
#include "sdk/core/ServiceLocator.h"

namespace brisvane {

class IInitObserver;
class IModulesInitializer;
class IWebPresenter;
class Settings;
class InitObserver;

class Brisvane final : public std::enable_shared_from_this<Brisvane> {
 public:
  static constexpr const char* SDK_VERSION = "2.13.0";
  static constexpr float InitializationProgressBeforeModulesInit = 0.1f;

  // Declared for listeners; never raised.
  static inline engine::Event<> OnInstanceCreated;
  // One-shot: raised once, then cleared, so a handler added afterwards never runs.
  static inline engine::Event<> OnInitializationStarted;
  static inline engine::Event<> OnInitialized;
  static inline engine::Event<float> InitializationProgress;
  static inline engine::Event<ModuleType> ModuleInitialized;

  // The root; created on first read (needs a running engine).
  static Brisvane& Instance();
  // Created on first read with the kernel's installers (logger and settings install at once).
  static brisvane::ServiceLocator& ServiceLocator();
  static brisvane::Settings& Settings();
  // Created on first read at LoggingSettings.CurrentLogLevel; a stored override therefore takes
  // effect at the next start.
  static ILogger& Logger();
  static std::shared_ptr<IModulesInitializer> ModulesInitializer();
  // The bound IWebPresenter (the fallback presenter on the root unless a module bound another
  // before start-up), or null. Resolved on every read, so a presenter that was destroyed reads null.
  static std::shared_ptr<IWebPresenter> WebPresenter();
  // Adds the fallback presenter to the root and binds it; start-up calls it when no presenter is
  // bound. The web-presenter module sets it (NativeWebPresenter::UseAsFallback); it is wiring,
  // not state, so Reset keeps it. Without one no presenter is bound.
  using WebPresenterFallback = void (*)(engine::GameObject& root, brisvane::ServiceLocator& locator);
  static void SetWebPresenterFallback(WebPresenterFallback fallback);

  static bool IsInitialized();
  static float CurrentInitializationProgress();
  // Stores the value and raises InitializationProgress with it.
  static void SetCurrentInitializationProgress(float value);

  // Runs the modules' configuration entries in the order given, each at most once per run.
  static void ConfigureModules(std::span<const ModuleEntry> entries);
  // Warns "Brisvane already initialized" when done; otherwise starts the start-up routine on the
  // root (a second call while it runs warns "Brisvane initialization has already begun").
  static void Initialize();
  // The same as a routine to wait on; it ends when the start-up is complete.
  static engine::Routine InitializeEnumerator();
  // At once when initialised, else once OnInitialized is raised.
  static void InvokeAfterInitialize(std::function<void()> action);

  // Drops all SDK state: root object, locator, logger, settings, events, progress (tests and the
  // application's end). Routines of the old root are stopped first.
  static void Reset();

  // --- the root's own state ---
  engine::GameObject* rootObject() const { return root_.get(); }
  double startTime() const { return startTime_; }
  bool isInitializationInvoked() const { return isInitializationInvoked_; }
  std::shared_ptr<IInitObserver> initObserver() const;

 private:
  void CreateRoot();
  static engine::Routine InitializationRoutine(std::shared_ptr<Brisvane> self);

  engine::Ref<engine::GameObject> root_;
  std::shared_ptr<InitObserver> initObserver_;
  double startTime_ = 0.0;
  bool isInitializationInvoked_ = false;
};

}  // namespace brisvane
