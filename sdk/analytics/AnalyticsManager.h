/*
 * Gives the rest of the SDK one place to reach the analytics services and the fan-out services.
 * The settings object carries the service list and the tracking answer into the manager, which
 * starts the services through its ServicesInitializer base. Success and loss are reported back
 * through a protected hook that updates available_, and AvailableAnalytics and GetService read
 * from there. The settings have to be bound in the locator before Initialize runs, otherwise
 * nothing is started.
 */
#pragma once
// Starts every analytics service (highest priority first) and holds the eight fan-out services.
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "sdk/analytics/AnalyticsCrossPromoAdsService.h"
#include "sdk/analytics/AnalyticsGameService.h"
#include "sdk/analytics/AnalyticsInAppPurchasesService.h"
#include "sdk/analytics/AnalyticsMediationAdsService.h"
#include "sdk/analytics/AnalyticsUserService.h"
#include "sdk/analytics/ApplicationHealthAnalyticsService.h"
#include "sdk/analytics/DeepLinkAnalyticsService.h"
#include "sdk/analytics/IAnalytics.h"
#include "sdk/analytics/RemoteConfigAnalyticsService.h"
#include "sdk/core/IResolvable.h"
#include "sdk/core/ServicesInitializer.h"

namespace brisvane {

// The manager looks this up by type when its start routine runs, not when it is constructed, so
// the binding can be replaced up to that moment.
class IAnalyticsManagerSettings {
 public:
  virtual ~IAnalyticsManagerSettings() = default;
  virtual bool IsTrackingEnabled() const = 0;
  virtual bool UseLegacyEventSystem() const = 0;
  virtual engine::GameObject* ParentObject() const = 0;
  virtual const std::vector<std::shared_ptr<IAnalytics>>& Services() const = 0;
};

// A fixed snapshot: there are no setters, so a changed tracking answer needs a new object.
class AnalyticsManagerSettings final : public IAnalyticsManagerSettings {
 public:
  AnalyticsManagerSettings(bool tracking, bool legacy, engine::GameObject* parent, std::vector<std::shared_ptr<IAnalytics>> services)
      : tracking_(tracking), legacy_(legacy), parent_(parent), services_(std::move(services)) {}
  bool IsTrackingEnabled() const override { return tracking_; }
  bool UseLegacyEventSystem() const override { return legacy_; }
  // Null when the installer found no root object to attach to.
  engine::GameObject* ParentObject() const override { return parent_.get(); }
  // Returns a reference to the vector held here, so the settings object must outlive its use.
  const std::vector<std::shared_ptr<IAnalytics>>& Services() const override { return services_; }

 private:
  bool tracking_;
  bool legacy_;
  engine::Ref<engine::GameObject> parent_;
  std::vector<std::shared_ptr<IAnalytics>> services_;
};

// The service accessors give null until dependencies are resolved, and also for a service that the
// locator could not supply, so callers should check.
class IAnalyticsManager {
 public:
  virtual ~IAnalyticsManager() = default;
  virtual bool IsInitialized() const = 0;
  virtual std::shared_ptr<IAnalyticsMediationAdsService> MediationAdsService() const = 0;
  virtual std::shared_ptr<IAnalyticsGameService> GameService() const = 0;
  virtual std::shared_ptr<IAnalyticsUserService> UserService() const = 0;
  virtual std::shared_ptr<IAnalyticsInAppPurchasesService> InAppPurchasesService() const = 0;
  virtual std::shared_ptr<IAnalyticsCrossPromoAdsService> CrossPromoAdsService() const = 0;
  virtual std::shared_ptr<IApplicationHealthAnalyticsService> ApplicationHealthService() const = 0;
  virtual std::shared_ptr<IDeepLinkAnalyticsService> DeepLinkService() const = 0;
  virtual std::shared_ptr<IRemoteConfigAnalyticsService> RemoteConfigService() const = 0;
  virtual engine::Routine Initialize() = 0;
  // The services that reported Success.
  virtual std::vector<std::shared_ptr<IAnalytics>> AvailableAnalytics() const = 0;
  // The available service of type T, or null.
  template <class T>
  std::shared_ptr<T> GetService() const {
    // Entries are tried in the order they became available and the first match wins. The dynamic
    // cast lets T be a base class or an interface too. The list is built anew on each call, so
    // keep the result rather than asking repeatedly.
    for (const auto& s : AvailableAnalytics())
      if (auto t = std::dynamic_pointer_cast<T>(s)) return t;
    return nullptr;
  }
};

// Shared ownership comes in through the initialiser base, and the start routine relies on it.
class AnalyticsManager final : public ServicesInitializer, public IAnalyticsManager, public IResolvable {
 public:
  void ResolveDependencies(ServiceLocator& serviceLocator) override;

  // The qualified name matters: an unqualified call would find this very method and recurse
  // without end.
  bool IsInitialized() const override { return ServicesInitializer::IsInitialized(); }
  std::shared_ptr<IAnalyticsMediationAdsService> MediationAdsService() const override { return mediationAds_; }
  std::shared_ptr<IAnalyticsGameService> GameService() const override { return game_; }
  std::shared_ptr<IAnalyticsUserService> UserService() const override { return user_; }
  std::shared_ptr<IAnalyticsInAppPurchasesService> InAppPurchasesService() const override { return purchases_; }
  std::shared_ptr<IAnalyticsCrossPromoAdsService> CrossPromoAdsService() const override { return crossPromo_; }
  std::shared_ptr<IApplicationHealthAnalyticsService> ApplicationHealthService() const override { return health_; }
  std::shared_ptr<IDeepLinkAnalyticsService> DeepLinkService() const override { return deepLink_; }
  std::shared_ptr<IRemoteConfigAnalyticsService> RemoteConfigService() const override { return remoteConfig_; }
  // Runs the services initialiser over the settings' services and waits for every report.
  engine::Routine Initialize() override;
  // Returns a copy, so a caller can walk it while services still come and go.
  std::vector<std::shared_ptr<IAnalytics>> AvailableAnalytics() const override;

 protected:
  // Keeps available_ in step with the initialiser. With added false the entry for the service's
  // concrete type is only removed.
  void OnAvailableServicesChanged(const std::shared_ptr<IInitializable>& service, bool added) override;
  // The device profile goes out just before the result is reported.
  void BeforeInitializationCallback(InitializationStatus status) override;

 private:
  // Static, with the manager as a parameter, so that the coroutine frame owns a reference. A
  // member coroutine would store only a bare this pointer.
  static engine::Routine Run(std::shared_ptr<AnalyticsManager> self);

  // Not owned. It is null until ResolveDependencies has run, so the locator has to outlive the
  // manager.
  ServiceLocator* locator_ = nullptr;
  std::shared_ptr<IAnalyticsMediationAdsService> mediationAds_;
  std::shared_ptr<IAnalyticsGameService> game_;
  std::shared_ptr<IAnalyticsUserService> user_;
  std::shared_ptr<IAnalyticsInAppPurchasesService> purchases_;
  std::shared_ptr<IAnalyticsCrossPromoAdsService> crossPromo_;
  std::shared_ptr<IApplicationHealthAnalyticsService> health_;
  std::shared_ptr<IDeepLinkAnalyticsService> deepLink_;
  std::shared_ptr<IRemoteConfigAnalyticsService> remoteConfig_;
  // Holds at most one entry for each concrete type. A vector keeps the order of arrival, which
  // decides the match in GetService, and a linear search is enough for a short list.
  std::vector<std::pair<std::type_index, std::shared_ptr<IAnalytics>>> available_;
};

}  // namespace brisvane
