#pragma once
// The AppsFlyer analytics service: starts the attribution client in two steps (PreInitialize at
// install time: debug switch, listener, initSDK with the settings' dev key and app id, consent;
// Initialize with the other services: startSDK, then the attribution-id watch), sends events with
// their values as texts, forwards the client's deep link to the deep-link analytics.
#include <memory>
#include <vector>

#include "clients/appsflyer/AppsFlyerTypes.h"
#include "sdk/analytics/AbstractAnalyticsService.h"
#include "sdk/analytics/AdapterContracts.h"
#include "sdk/appsflyer/IAppsFlyerModule.h"
#include "sdk/core/IResolvable.h"
#include "sdk/core/LoggingSettings.h"
#include "sdk/core/Settings.h"
#include "sdk/appsflyer/AppsFlyerSettings.h"

namespace brisvane {

class AnalyticsServicesEvents;

class AppsFlyerAnalyticsService final : public AbstractAnalyticsService, public IAppsFlyerAnalytics, public IResolvable {
 public:
  std::string ServiceName() const override { return "AppsFlyer"; }
  void ResolveDependencies(ServiceLocator& serviceLocator) override;
  void PreInitialize();
  void Initialize(bool isTrackingEnabled) override;
  std::string GetUserId() override;
  void OnDeepLinkReceived(const clients::DeepLinkEventsArgs& args);
  void SetModules(std::vector<std::shared_ptr<IAppsFlyerModule>> modules) { _appsFlyerModules = std::move(modules); }
  const std::vector<std::shared_ptr<IAppsFlyerModule>>& modules() const { return _appsFlyerModules; }
  std::shared_ptr<IAppsFlyerListener> listener() const { return _appsFlyerListener.lock(); }

  // Values as their own texts ("5", "True"); a null value is left out. Empty for none.
  static clients::AppsFlyerPairs ConvertProperties(const VariantMap* properties);

 protected:
  std::shared_ptr<IEventFilter> EventFilter() const override;
  // `force` has no effect on this client.
  void SendEventToService(const std::string& eventName, const VariantMap* properties, bool force) override;

 private:
  ServiceLocator& Locator() const;
  bool IsExternalLogEnabled() const;

  std::shared_ptr<AppsFlyerSettings> _appsFlyerSettings;
  std::weak_ptr<IAppsFlyerListener> _appsFlyerListener;
  ServiceLocator* _serviceLocator = nullptr;
  std::shared_ptr<LoggingSettings> _loggingSettings;
  std::vector<std::shared_ptr<IAppsFlyerModule>> _appsFlyerModules;
  std::shared_ptr<AnalyticsServicesEvents> _analyticsServicesEvents;
  std::shared_ptr<IDeepLinkAnalyticsService> _deepLinkAnalyticsService;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brisvane
