#pragma once
// Loads a module's advertisement as soon as loading is allowed: a routine checks once per frame.
#include <memory>
#include <string>

#include "engine/time/Routine.h"
#include "sdk/core/AdType.h"
#include "sdk/core/IResolvable.h"
#include "sdk/mediationads/IEventAds.h"

namespace brisvane {

class AdvertisingSettings;
class IRoutineRunner;
class ServiceLocator;

class AdsLoader : public IAdsInitializer, public IResolvable, public std::enable_shared_from_this<AdsLoader> {
 public:
  virtual brisvane::AdType AdType() const = 0;

  // InitializeModule(), then LoadAd().
  void Initialize() override;
  void ResolveDependencies(ServiceLocator& serviceLocator) override;
  virtual void InitializeModule() {}
  // Starts the wait for allowance unless one is pending.
  void LoadAd();
  bool IsLoadPending() const { return isLoadPending_; }

 protected:
  virtual void StartLoadingAd();
  virtual bool IsAdCanBeLoaded();
  static engine::Routine WaitForAllowance(std::weak_ptr<AdsLoader> weak);
  std::string ClassName() const;
  ServiceLocator& Locator() const;
  std::shared_ptr<IRoutineRunner> Runner();
  AdvertisingSettings* Settings();

  engine::RoutineHandle _loading;

 private:
  ServiceLocator* locator_ = nullptr;
  std::shared_ptr<IRoutineRunner> runner_;
  std::shared_ptr<AdvertisingSettings> settings_;
  bool isLoadPending_ = false;
};

}  // namespace brisvane
