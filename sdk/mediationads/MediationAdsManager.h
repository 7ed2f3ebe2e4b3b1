/*
 * Serves ad requests by ad type through the mediation interface and tracks the bound advertising
 * services by type. ResolveDependencies has to run first, since it supplies the locator pointer.
 * The base class reports services coming and going through OnAvailableServicesChanged, GetService
 * reads the type-keyed map, and the three controllers are held as shared pointers beside it.
 */
#pragma once
// The mediation ads manager: a services initialiser over every bound advertising service, with
// one controller per type. Rewarded and interstitial requests need the internet.
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "sdk/advertising/IMediationAdsManager.h"
#include "sdk/core/IResolvable.h"
#include "sdk/core/ServicesInitializer.h"
#include "sdk/mediationads/BannerController.h"
#include "sdk/mediationads/FullScreenControllers.h"

namespace brisvane {

class IAnalyticsMediationAdsService;
class IMediationAdsSettings;
class ServiceLocator;

class MediationAdsManager final : public ServicesInitializer, public IMediationAdsManager, public IResolvable {
 public:
  // Stores the address and resolves nothing yet, so the locator has to outlive this manager.
  void ResolveDependencies(ServiceLocator& serviceLocator) override { locator_ = &serviceLocator; }

  // The qualified name matters: a plain IsInitialized() here would call this override again
  // without end.
  bool IsInitialized() const override { return ServicesInitializer::IsInitialized(); }
  engine::Routine Initialize() override;
  std::shared_ptr<IAdsController> GetAdsControllerForAdType(AdType type) override;
  bool IsAdTypeEnabled(AdType type) override { return GetAdsControllerForAdType(type) != nullptr; }
  std::string GetPlacementForAdType(AdType type) override;
  bool IsAdTypeAvailable(AdType type, const std::string& placement) override;
  void TryShowAdByModule(AdType type, const std::string& placement, std::function<void()> beforeShow, AdResultCallback outcome) override;
  void TryHideAdByModule(AdType type, AdResultCallback callback) override;
  void ValidateIntegration() override;

  // Inside this class the function name hides the controller type of the same name, which is why
  // the private declarations spell out brisvane::BannerController.
  std::shared_ptr<IBannerController> BannerController() override { return Banner(); }
  std::shared_ptr<IInterstitialController> InterstitialController() override { return Interstitial(); }
  std::shared_ptr<IRewardedVideoController> RewardedVideoController() override { return Rewarded(); }

  template <class T>
  std::shared_ptr<T> GetService() {
    // The lookup matches the exact type key, so asking for a base interface does not find a
    // service stored under its concrete type. A missing key and a failed cast both give null.
    auto it = _availableAdvertisingServices.find(typeid(T));
    return it == _availableAdvertisingServices.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
  }

 protected:
  void OnAvailableServicesChanged(const std::shared_ptr<IInitializable>& service, bool added) override;

 private:
  // Static with an owning pointer by value: the routine's frame keeps the manager alive while it
  // is suspended.
  static engine::Routine Run(std::shared_ptr<MediationAdsManager> self);
  ServiceLocator& Locator() const;
  std::shared_ptr<brisvane::BannerController> Banner();
  std::shared_ptr<brisvane::InterstitialController> Interstitial();
  std::shared_ptr<brisvane::RewardedVideoController> Rewarded();
  template <class C>
  void Relay(C& controller);
  void OnServiceReported(const std::shared_ptr<IAdvertisingService>& service, InitializationStatus status);

  ServiceLocator* locator_ = nullptr;
  std::map<std::type_index, std::shared_ptr<IAdvertisingService>> _availableAdvertisingServices;
  std::shared_ptr<IAnalyticsMediationAdsService> analytics_;
  std::shared_ptr<brisvane::BannerController> banner_;
  std::shared_ptr<brisvane::InterstitialController> interstitial_;
  std::shared_ptr<brisvane::RewardedVideoController> rewarded_;
  // Keyed by raw address, which does not keep the service alive.
  std::map<IAdvertisingService*, engine::EventConnection> serviceConnections_;
};

}  // namespace brisvane
