#pragma once
// Base of the analytics adapters' installers (priority AnalyticsService): binds the adapter's
// service, and once that service reports its start (whatever the status) registers the
// adapter's per-service objects through the hooks, in the order mediation ads (only with an
// advertising section), game, user, purchases, cross-promotion, health, deep link, remote config.
#include <memory>

#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/core/AbstractServiceInstaller.h"
#include "sdk/core/Brisvane.h"
#include "sdk/analytics/AnalyticsSettings.h"
#include "sdk/core/Settings.h"

namespace brisvane {

template <class TSettings, class TService>
class AbstractAnalyticsInstaller : public AbstractServiceInstaller {
 public:
  ~AbstractAnalyticsInstaller() override = default;
  InstallerPriority Priority() const override { return InstallerPriority::AnalyticsService; }

 protected:
  void Install() override {
    if (!ServiceSettings() || !IsEnabled()) return;
    ServiceLocator().template Bind<TService>().template AsSingleton<TService>();
    service_ = ServiceLocator().template Resolve<TService>();
    if (!service_) return;
    connection_ = service_->OnServiceInitialized.Add([this](IInitializable*, InitializationStatus) {
      connection_.Disconnect();  // once
      InstallAnalytics();
    });
  }

  virtual bool IsEnabled() const { return isEnabled_; }
  // The module's own section of the SDK settings, or null when the asset has none.
  virtual const TSettings* ServiceSettings() const = 0;

  virtual void InstallAnalyticsMediationAds(const std::shared_ptr<IAnalyticsMediationAdsService>&) {}
  virtual void InstallAnalyticsGame(const std::shared_ptr<IAnalyticsGameService>&) {}
  virtual void InstallAnalyticsUser(const std::shared_ptr<IAnalyticsUserService>&) {}
  virtual void InstallAnalyticsIap(const std::shared_ptr<IAnalyticsInAppPurchasesService>&) {}
  virtual void InstallAnalyticsCrossPromoAds(const std::shared_ptr<IAnalyticsCrossPromoAdsService>&) {}
  virtual void InstallApplicationHealthAnalytics(const std::shared_ptr<IApplicationHealthAnalyticsService>&) {}
  virtual void InstallDeepLinkAnalytics(const std::shared_ptr<IDeepLinkAnalyticsService>&) {}
  virtual void InstallRemotesAnalytics(const std::shared_ptr<IRemoteConfigAnalyticsService>&) {}

  // Registers only when the advertising section enables the type.
  void InstallAnalyticsMediationAds(std::shared_ptr<IAnalyticsMediationAds> ads, AdType adType) {
    auto manager = AnalyticsManager();
    const auto* advertising = AdvertisingSettings();
    if (manager && manager->MediationAdsService() && advertising && advertising->IsAdTypeEnabled(adType))
      manager->MediationAdsService()->AddAnalyticsAds(std::move(ads), adType);
  }
  // Registers only when both the advertising and the cross-promotion sections enable the type.
  void InstallAnalyticsCrossPromoAds(std::shared_ptr<IAnalyticsCrossPromoAds> ads, AdType adType) {
    auto manager = AnalyticsManager();
    const auto* advertising = AdvertisingSettings();
    const auto* crossPromo = CrossPromoSettings();
    if (manager && manager->CrossPromoAdsService() && advertising && crossPromo && advertising->IsAdTypeEnabled(adType) &&
        crossPromo->IsAdTypeEnabled(adType))
      manager->CrossPromoAdsService()->AddAnalyticsCrossPromoAds(std::move(ads), adType);
  }

  const brisvane::AnalyticsSettings& AnalyticsSettings() const { return *Brisvane::Settings().analyticsSettings; }
  const brisvane::AdvertisingSettings* AdvertisingSettings() const {
    const auto& s = Brisvane::Settings().advertisingSettings;
    return s ? &*s : nullptr;
  }
  const brisvane::CrossPromoSettings* CrossPromoSettings() const {
    const auto& s = Brisvane::Settings().crossPromoSettings;
    return s ? &*s : nullptr;
  }
  std::shared_ptr<IAnalyticsManager> AnalyticsManager() const { return ServiceLocator().template Resolve<IAnalyticsManager>(); }
  const std::shared_ptr<TService>& Service() const { return service_; }
  void SetEnabled(bool enabled) { isEnabled_ = enabled; }

 private:
  void InstallAnalytics() {
    auto manager = AnalyticsManager();
    if (!manager) return;
    if (AdvertisingSettings())
      if (auto s = manager->MediationAdsService()) InstallAnalyticsMediationAds(s);
    if (auto s = manager->GameService()) InstallAnalyticsGame(s);
    if (auto s = manager->UserService()) InstallAnalyticsUser(s);
    if (auto s = manager->InAppPurchasesService()) InstallAnalyticsIap(s);
    if (auto s = manager->CrossPromoAdsService()) InstallAnalyticsCrossPromoAds(s);
    if (auto s = manager->ApplicationHealthService()) InstallApplicationHealthAnalytics(s);
    if (auto s = manager->DeepLinkService()) InstallDeepLinkAnalytics(s);
    if (auto s = manager->RemoteConfigService()) InstallRemotesAnalytics(s);
  }

  std::shared_ptr<TService> service_;
  engine::Connection connection_;
  bool isEnabled_ = true;
};

}  // namespace brisvane
