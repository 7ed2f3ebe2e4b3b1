/*
 * Connects a module to its network's service through the service locator. ResolveDependencies must
 * run before ServiceName, which otherwise gives an empty string and leaves MediationName empty in
 * records built by CreateAdActionParameters. The aliases fix the base class, so a network supplies
 * just its service type.
 */
#pragma once
// The three module bases bound to their advertising service type.
#include <memory>
#include <string>

#include "sdk/core/ServiceLocator.h"
#include "sdk/mediationads/BannerModuleImplementor.h"
#include "sdk/mediationads/InterstitialModuleImplementor.h"
#include "sdk/mediationads/RewardedVideoModuleImplementor.h"

namespace brisvane {

template <class Base, class TService>
class GenericAdModule : public Base {
 public:
  void ResolveDependencies(ServiceLocator& serviceLocator) override {
    Base::ResolveDependencies(serviceLocator);
    service_ = serviceLocator.Resolve<TService>();
  }
  std::shared_ptr<TService> AdvertisingService() const { return service_.lock(); }
  std::string ServiceName() const override {
    auto service = service_.lock();
    return service ? service->ServiceName() : std::string();
  }

 private:
  // A shared pointer here would close an ownership cycle and keep both objects alive.
  std::weak_ptr<TService> service_;  // the service owns its modules
};

template <class TService>
using GenericRewardedVideoModule = GenericAdModule<RewardedVideoModuleImplementor, TService>;
template <class TService>
using GenericInterstitialModule = GenericAdModule<InterstitialModuleImplementor, TService>;
template <class TService>
using GenericBannerModule = GenericAdModule<BannerModuleImplementor, TService>;

}  // namespace brisvane
