/*
 * Owns the SDK's global state and runs its start-up. The locator and logger are made on first use
 * and can serve before the instance exists; the instance then creates a persistent root object
 * whose components are bound into the locator. Start-up announces itself, fills in default
 * services, processes the installers, awaits the modules' initialisation and finally raises
 * OnInitialized. Progress is published along the way, and Reset takes everything down in a fixed
 * order.
 */
#include "sdk/core/Brisvane.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/Object.h"
#include "sdk/core/AppEventsDispatcher.h"
#include "sdk/core/AppState.h"
#include "sdk/core/AppUtility.h"
#include "sdk/core/IDataSaver.h"
#include "sdk/core/IModulesInitializer.h"
#include "sdk/core/InitObserver.h"
#include "sdk/core/KernelInstallers.h"
#include "sdk/core/Logger.h"
#include "sdk/core/MainThreadDispatcher.h"
#include "sdk/core/RoutineRunner.h"
#include "sdk/core/ScreenOrientationService.h"
#include "sdk/core/ScreenUtility.h"
#include "sdk/core/LocalizationManager.h"
#include "sdk/core/IWebPresenter.h"
#include "sdk/core/Settings.h"

namespace brisvane {
namespace {

struct StaticState {
  std::shared_ptr<Brisvane> instance;
  std::unique_ptr<brisvane::ServiceLocator> locator;
  std::unique_ptr<ILogger> logger;
  std::set<std::string> configured;
  float progress = 0.f;
  bool isInitialized = false;
  std::vector<engine::Connection> afterInitialize;  // actions waiting for the start-up's end
};
// Built on first call, so it is ready however early another static asks for it.
StaticState& S() {
  static StaticState state;
  return state;
}

// A shared pointer over a component that reads null once the component is destroyed.
template <class Interface, class Component>
std::function<std::shared_ptr<Interface>()> ComponentGetter(Component* component) {
  engine::Ref<Component> ref(component);
  return [ref]() -> std::shared_ptr<Interface> {
    Component* live = ref.get();
    // The empty owner makes this a non-owning pointer: holding it does not keep the component
    // alive, so resolve again rather than store it across frames.
    return live ? std::shared_ptr<Interface>(std::shared_ptr<void>(), static_cast<Interface*>(live)) : nullptr;
  };
}

// Outlives Reset: it is how the modules are wired, not SDK state.
Brisvane::WebPresenterFallback& Fallback() {
  static Brisvane::WebPresenterFallback fallback = nullptr;
  return fallback;
}

// For events that happen once per start-up: the listeners are dropped after the call.
void RaiseOnce(engine::Event<>& event) {
  event.Invoke();
  event.Clear();
}

}  // namespace

brisvane::ServiceLocator& Brisvane::ServiceLocator() {
  auto& s = S();
  if (!s.locator) {
    // Stored before the bindings below are made, so a nested request for the locator meets this
    // one instead of building another.
    s.locator = std::make_unique<brisvane::ServiceLocator>();
    auto& locator = *s.locator;
    locator.Bind<AppUtility>().AsSingleton<AppUtility>();
    locator.AddInstaller(std::make_shared<LoggerInstaller>());
    locator.AddInstaller(std::make_shared<SettingsInstaller>());
    locator.AddInstaller(std::make_shared<ModulesInitializerInstaller>());
    locator.Bind<ILocalizationManager>().AsSingleton<LocalizationManager>();
  }
  return *s.locator;
}

brisvane::Settings& Brisvane::Settings() { return brisvane::Settings::Instance(); }

ILogger& Brisvane::Logger() {
  auto& s = S();
  // The log level is read once, when the logger is made.
  if (!s.logger) s.logger = std::make_unique<brisvane::Logger>(Settings().loggingSettings.CurrentLogLevel());
  return *s.logger;
}

std::shared_ptr<IModulesInitializer> Brisvane::ModulesInitializer() { return ServiceLocator().Resolve<IModulesInitializer>(); }

std::shared_ptr<IWebPresenter> Brisvane::WebPresenter() { return ServiceLocator().ResolveInterface<IWebPresenter>(); }

void Brisvane::SetWebPresenterFallback(WebPresenterFallback fallback) { Fallback() = fallback; }

bool Brisvane::IsInitialized() { return S().isInitialized; }

float Brisvane::CurrentInitializationProgress() { return S().progress; }

void Brisvane::SetCurrentInitializationProgress(float value) {
  // Stored before the event, so a listener that asks for the current progress gets the value it
  // was just told.
  S().progress = value;
  InitializationProgress.Invoke(value);
}

std::shared_ptr<IInitObserver> Brisvane::initObserver() const { return initObserver_; }

Brisvane& Brisvane::Instance() {
  auto& s = S();
  if (!s.instance) {
    // Stored before the root is built, so a nested Instance() call returns this object. Building
    // it outside the constructor also matters, because CreateRoot uses shared_from_this().
    s.instance = std::make_shared<Brisvane>();
    s.instance->CreateRoot();
  }
  return *s.instance;
}

void Brisvane::CreateRoot() {
  auto& locator = ServiceLocator();
  engine::GameObject* root = engine::GameObject::Create("Brisvane");
  // Without this a scene change would destroy the root and the components the locator points to.
  engine::Object::DontDestroyOnLoad(root);
  root_ = engine::Ref<engine::GameObject>(root);

  initObserver_ = std::make_shared<InitObserver>();
  locator.Bind<IInitObserver>().FromInstance(initObserver_);
  // Opens the timing before the components are made, so their creation counts towards the core's
  // share of the start-up.
  initObserver_->InitStarted();
  startTime_ = initObserver_->CurrentTime();

  auto* queue = root->AddComponent<MainThreadDispatcher>();
  auto* appEvents = root->AddComponent<AppEventsDispatcher>();
  auto* runner = root->AddComponent<RoutineRunner>();
  auto* orientation = root->AddComponent<ScreenOrientationService>();

  locator.Bind<Brisvane>().FromInstance(shared_from_this());
  // Component bindings look the component up on each resolve, so they answer null once the root is
  // destroyed. Initialize() relies on this to notice a missing root.
  locator.Bind<MainThreadDispatcher>().FromMethod(ComponentGetter<MainThreadDispatcher>(queue));
  locator.Bind<ScreenUtility>().AsSingleton<ScreenUtility>();
  locator.Bind<IAppEventsDispatcher>().FromMethod(ComponentGetter<IAppEventsDispatcher>(appEvents));
  locator.Bind<IRoutineRunner>().FromMethod(ComponentGetter<IRoutineRunner>(runner));
  locator.Bind<IScreenOrientationService>().FromMethod(ComponentGetter<IScreenOrientationService>(orientation));
  AppState::Start(*appEvents);
  Logger().LogInfo("Root object \"Brisvane\" created and kept across scene loads");
}

void Brisvane::ConfigureModules(std::span<const ModuleEntry> entries) {
  for (const auto& entry : entries) {
    // An entry without a function is skipped before its name is recorded, so a later entry of that
    // name can still run. Otherwise a name is configured once until Reset; entries with a null
    // name share one key.
    if (!entry.configure || !S().configured.insert(entry.name ? entry.name : "").second) continue;
    entry.configure();
  }
}

void Brisvane::Initialize() {
  if (IsInitialized()) {
    Logger().LogWarning("Brisvane already initialized");
    return;
  }
  Brisvane& self = Instance();
  auto runner = ServiceLocator().Resolve<IRoutineRunner>();
  if (!runner) {
    Logger().LogError("Brisvane cannot start: its root object is gone");
    return;
  }
  // The runner belongs to the root, so this start-up goes on without the caller awaiting it, and
  // Reset can stop it.
  runner->Run(InitializationRoutine(self.shared_from_this()));
}

// The awaitable form of Initialize(): the caller's own routine drives the start-up and resumes
// when it is done.
engine::Routine Brisvane::InitializeEnumerator() {
  if (IsInitialized()) {
    Logger().LogWarning("Brisvane already initialized");
    co_return;
  }
  Brisvane& self = Instance();
  engine::Routine start = InitializationRoutine(self.shared_from_this());
  co_await std::move(start);
}

void Brisvane::InvokeAfterInitialize(std::function<void()> action) {
  if (!action) return;
  // After start-up the action runs inside this call. Before it, the action waits on OnInitialized,
  // which is cleared once raised, so it runs at most once.
  if (IsInitialized()) action();
  else S().afterInitialize.push_back(OnInitialized.Add(std::move(action)));
}

engine::Routine Brisvane::InitializationRoutine(std::shared_ptr<Brisvane> self) {
  // A second start must not process the installers again, so it just waits for the first to
  // finish.
  if (self->isInitializationInvoked_) {
    Logger().LogWarning("Brisvane initialization has already begun");
    engine::WaitUntil untilDone{[] { return IsInitialized(); }};
    co_await std::move(untilDone);
    co_return;
  }
  auto& locator = ServiceLocator();
  // The fallback is used only if neither a direct binding nor the interface lookup yields a
  // presenter. It gets the root object to build on.
  if (!locator.IsBound<IWebPresenter>() && !locator.ResolveInterface<IWebPresenter>()) {
    if (engine::GameObject* root = self->root_.get(); root && Fallback()) Fallback()(*root, locator);
  }
  // No suspension point lies between the check above and this line, so two routines cannot both
  // pass it.
  self->isInitializationInvoked_ = true;
  RaiseOnce(OnInitializationStarted);

  // Defaults come after the started event, so a listener can bind its own service first and have
  // it kept.
  if (!locator.IsBound<IDataSaver>()) locator.Bind<IDataSaver>().AsSingleton<PreferencesDataSaver>();
  if (!locator.IsBound<IDataServiceMigration>())
    locator.Bind<IDataServiceMigration>().FromInstance(std::make_shared<DefaultDataServiceMigrator>());

  // Must precede the module pass: module installers add themselves to the initialiser while they
  // are being installed.
  locator.ProcessInstallers();
  self->initObserver_->SetModuleInitTime(ModuleType::Core, self->startTime_);
  SetCurrentInitializationProgress(InitializationProgressBeforeModulesInit);

  if (auto modules = ModulesInitializer()) {
    // A weak owner, so the subscriptions stored in the initialiser do not keep it alive.
    const std::weak_ptr<const void> owner = modules;
    modules->OnModuleInitialized.Add(owner, [](ModuleType module) { ModuleInitialized.Invoke(module); });
    modules->ModuleInitializationProgress.Add(owner, [](float p) {
      // Maps the modules' 0 to 1 onto what is left of the bar. If the share before modules were
      // 0.2, p = 0.5 would give 0.2 + 0.8 * 0.5 = 0.6.
      SetCurrentInitializationProgress(InitializationProgressBeforeModulesInit + (1.f - InitializationProgressBeforeModulesInit) * p);
    });
    engine::Routine pass = modules->InitializeAllModules();
    co_await std::move(pass);
  }
  // Completion is thus announced at the end of a frame, even when there was no module to wait for.
  co_await engine::WaitForEndOfFrame{};

  SetCurrentInitializationProgress(1.f);
  self->initObserver_->InitCompleted();
  // Set before the event, so an action that calls InvokeAfterInitialize from within it runs at
  // once instead of joining a list about to be cleared.
  S().isInitialized = true;
  RaiseOnce(OnInitialized);
}

void Brisvane::Reset() {
  auto& s = S();
  if (s.instance) {
    if (engine::GameObject* root = s.instance->root_.get()) {
      // Routines stop first, since a start-up still under way uses the locator and instance
      // released below.
      if (auto* runner = root->GetComponent<RoutineRunner>()) runner->StopAllRoutines();
    }
  }
  // Disconnects from the dispatcher while that component still exists; the root holding it is
  // destroyed next.
  AppState::Reset();
  if (s.instance && s.instance->root_) engine::Object::DestroyImmediate(s.instance->root_.get());
  // Disposed while still stored, so a service that asks for the locator during its teardown gets
  // this one and does not create a new one.
  if (s.locator) s.locator->Dispose();
  s.locator.reset();
  s.instance.reset();
  s.logger.reset();
  s.configured.clear();
  s.progress = 0.f;
  s.isInitialized = false;
  s.afterInitialize.clear();
  // These events are static and outlive the instance, so old listeners would otherwise hear the
  // next start-up.
  OnInstanceCreated.Clear();
  OnInitializationStarted.Clear();
  OnInitialized.Clear();
  InitializationProgress.Clear();
  ModuleInitialized.Clear();
  brisvane::Settings::Reset();
}

}  // namespace brisvane
