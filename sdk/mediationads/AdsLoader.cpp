/*
 * Delays an ad request until the settings allow it. LoadAd marks a load as pending and starts a
 * routine that tests IsAdCanBeLoaded each frame, then calls StartLoadingAd, which clears the mark.
 * The runner and settings are looked up on first use and kept once found.
 */
#include "sdk/mediationads/AdsLoader.h"

#include "sdk/core/Brisvane.h"
#include "sdk/core/IRoutineRunner.h"
#include "sdk/core/Settings.h"
#include "sdk/core/TypeName.h"

namespace brisvane {

void AdsLoader::Initialize() {
  InitializeModule();
  LoadAd();
}

void AdsLoader::ResolveDependencies(ServiceLocator& serviceLocator) { locator_ = &serviceLocator; }

ServiceLocator& AdsLoader::Locator() const { return locator_ ? *locator_ : Brisvane::ServiceLocator(); }

std::shared_ptr<IRoutineRunner> AdsLoader::Runner() {
  if (!runner_) runner_ = Locator().Resolve<IRoutineRunner>();
  return runner_;
}

AdvertisingSettings* AdsLoader::Settings() {
  if (!settings_) settings_ = Locator().Resolve<AdvertisingSettings>();
  return settings_.get();
}

std::string AdsLoader::ClassName() const { return TypeNameOf(typeid(*this)); }

void AdsLoader::LoadAd() {
  if (isLoadPending_) {
    Brisvane::Logger().LogInfo(ClassName() + " LoadAd already was requested");
    return;
  }
  Brisvane::Logger().LogInfo(ClassName() + " LoadAd requested");
  auto runner = Runner();
  if (!runner) {
    Brisvane::Logger().LogError(ClassName() + " LoadAd: no routine runner");
    return;
  }
  // Set before Run: should the runner advance the routine at once, StartLoadingAd clears the flag,
  // and setting it afterwards would block later loads.
  isLoadPending_ = true;
  _loading = runner->Run(WaitForAllowance(weak_from_this()));
}

engine::Routine AdsLoader::WaitForAllowance(std::weak_ptr<AdsLoader> weak) {
  for (;;) {
    auto self = weak.lock();
    if (!self) co_return;
    if (self->IsAdCanBeLoaded()) {
      self->StartLoadingAd();
      co_return;
    }
    // Drops the strong reference before suspending, so a waiting routine does not keep the loader
    // alive.
    self.reset();
    co_await engine::NextFrame{};
  }
}

bool AdsLoader::IsAdCanBeLoaded() {
  auto* settings = Settings();
  if (!settings) return true;
  return settings->IsAdAutoLoadingEnabled || HasAdType(settings->ActiveLoadingAdModules, AdType());
}

void AdsLoader::StartLoadingAd() {
  Brisvane::Logger().LogInfo(ClassName() + " LoadAd " + ToString(AdType()) + " loading available => mediation request");
  // The flag is private, so an override must call this base method or later LoadAd calls are
  // ignored.
  isLoadPending_ = false;
}

}  // namespace brisvane
