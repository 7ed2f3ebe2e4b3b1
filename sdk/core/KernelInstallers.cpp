/*
 * Gives the locator its core bindings: the settings, two of their sections and the logger are
 * fetched from Brisvane by lambdas, and the modules initialiser is bound as a singleton.
 */
#include "sdk/core/KernelInstallers.h"

#include "sdk/core/Brisvane.h"
#include "sdk/core/ModulesInitializer.h"
#include "sdk/core/Settings.h"

namespace brisvane {
namespace {
// A non-owning pointer for objects the SDK keeps itself (the settings, the logger).
template <class T>
std::shared_ptr<T> Unowned(T& object) {
  // The aliasing constructor with an empty owner gives a usable pointer without a control block,
  // so releasing the last copy deletes nothing. The object must outlive the copies.
  return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}
}  // namespace

void LoggerInstaller::Install() {
  ServiceLocator().Bind<LoggingSettings>().FromMethod([] { return Unowned(Brisvane::Settings().loggingSettings); });
  ServiceLocator().Bind<ILogger>().FromMethod([] { return Unowned(Brisvane::Logger()); });
}

void SettingsInstaller::Install() {
  ServiceLocator().Bind<Settings>().FromMethod([] { return Unowned(Brisvane::Settings()); });
  ServiceLocator().Bind<CoreSettings>().FromMethod([] { return Unowned(Brisvane::Settings().coreSettings); });
}

void ModulesInitializerInstaller::Install() {
  ServiceLocator().Bind<IModulesInitializer>().AsSingleton<ModulesInitializer>();
}

}  // namespace brisvane
