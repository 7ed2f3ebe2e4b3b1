/*
 * Defines what the installer and the service expect of a plug-in module, and a base class that
 * answers all of it with neutral defaults. Services are pushed in through the setters, and
 * reporters are pulled out through the TryGet queries. A concrete module derives from the base,
 * overrides the steps and queries it needs, and reaches the services through the accessors.
 */
#pragma once
// A plug-in module of the AppsFlyer adapter. Call order over start-up: SetAnalytics, Install;
// SetDebug, SetAppsFlyerListener, Init (after the client's initSDK); StartModule (after startSDK);
// then the service setters and queries of the install hooks.
#include <memory>

#include "sdk/analytics/AdapterContracts.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/appsflyer/IAppsFlyerListener.h"

namespace brisvane {

// In each install hook the installer calls the service setter just before the matching query, so a
// module may build its reporter from the service it was given.
class IAppsFlyerModule {
 public:
  virtual ~IAppsFlyerModule() = default;
  // Runs before the service's PreInitialize, so a module should do here only what needs no started
  // client.
  virtual void Install() = 0;
  virtual void Init() = 0;
  virtual void StartModule() = 0;
  virtual void SetDebug(bool isDebug) = 0;
  // Kept weakly: the listener ends with its scene object.
  virtual void SetAppsFlyerListener(const std::shared_ptr<IAppsFlyerListener>& listener) = 0;
  virtual void SetAnalytics(std::shared_ptr<IAppsFlyerAnalytics> analytics) = 0;
  virtual void SetAnalyticsMediationAdsService(std::shared_ptr<IAnalyticsMediationAdsService> service) = 0;
  // Asked once each for Banner, Interstitial and RewardedVideo. Answer true only with analytics
  // set, since the installer registers it without a null check.
  virtual bool TryGetMediationAdsAnalytics(AdType adType, std::shared_ptr<IAnalyticsMediationAds>& analytics) = 0;
  virtual void SetAnalyticsCrossPromoService(std::shared_ptr<IAnalyticsCrossPromoAdsService> service) = 0;
  // Asked for Banner and then InGameAds with the same variable. An implementation must write it on
  // every call, or the banner reporter could be registered for the second type as well.
  virtual bool TryGetCrossPromoAnalytics(AdType adType, std::shared_ptr<IAnalyticsCrossPromoAds>& analytics) = 0;
  virtual void SetAnalyticsGameService(std::shared_ptr<IAnalyticsGameService> service) = 0;
  // Answering true also makes the installer add a second game reporter of its own beside the
  // returned one.
  virtual bool TryGetGameAnalytics(std::shared_ptr<IAnalyticsGame>& analytics) = 0;
  virtual void SetAnalyticsIapService(std::shared_ptr<IAnalyticsInAppPurchasesService> service) = 0;
  virtual bool TryGetIapAnalytics(std::shared_ptr<IAnalyticsInAppPurchases>& analytics) = 0;
  virtual void SetAnalyticsUserService(std::shared_ptr<IAnalyticsUserService> service) = 0;
  virtual bool TryGetUserAnalytics(std::shared_ptr<IAnalyticsUser>& analytics) = 0;
};

// Keeps what it is given, weakly (the dispatch services hold the module's reporters, which hold
// the service, which holds its modules); the lifecycle steps do nothing and every query answers false.
class AbstractAppsFlyerModule : public IAppsFlyerModule {
 public:
  // Empty rather than pure, so a module overrides only the steps it takes part in.
  void Install() override {}
  void Init() override {}
  void StartModule() override {}
  void SetDebug(bool) override {}
  void SetAppsFlyerListener(const std::shared_ptr<IAppsFlyerListener>& listener) override { appsFlyerListener_ = listener; }
  // Kept weakly: the service holds its modules.
  void SetAnalytics(std::shared_ptr<IAppsFlyerAnalytics> analytics) override { analytics_ = analytics; }
  void SetAnalyticsMediationAdsService(std::shared_ptr<IAnalyticsMediationAdsService> s) override { AnalyticsMediationAdsService_ = s; }
  bool TryGetMediationAdsAnalytics(AdType, std::shared_ptr<IAnalyticsMediationAds>& a) override { return None(a); }
  void SetAnalyticsCrossPromoService(std::shared_ptr<IAnalyticsCrossPromoAdsService> s) override { AnalyticsCrossPromoAdsService_ = s; }
  bool TryGetCrossPromoAnalytics(AdType, std::shared_ptr<IAnalyticsCrossPromoAds>& a) override { return None(a); }
  void SetAnalyticsGameService(std::shared_ptr<IAnalyticsGameService> s) override { AnalyticsGameService_ = s; }
  bool TryGetGameAnalytics(std::shared_ptr<IAnalyticsGame>& a) override { return None(a); }
  void SetAnalyticsIapService(std::shared_ptr<IAnalyticsInAppPurchasesService> s) override { AnalyticsPurchaseService_ = s; }
  bool TryGetIapAnalytics(std::shared_ptr<IAnalyticsInAppPurchases>& a) override { return None(a); }
  void SetAnalyticsUserService(std::shared_ptr<IAnalyticsUserService> s) override { AnalyticsUserService_ = s; }
  bool TryGetUserAnalytics(std::shared_ptr<IAnalyticsUser>& a) override { return None(a); }

  // These accessors lock the weak reference and give null when nothing was set or the object is
  // gone. Check the result, and hold it in a local for as long as it is used instead of calling
  // the accessor again between steps.
  std::shared_ptr<IAppsFlyerListener> AppsFlyerListener() const { return appsFlyerListener_.lock(); }
  std::shared_ptr<IAppsFlyerAnalytics> Analytics() const { return analytics_.lock(); }
  std::shared_ptr<IAnalyticsUserService> AnalyticsUserService() const { return AnalyticsUserService_.lock(); }
  std::shared_ptr<IAnalyticsInAppPurchasesService> AnalyticsPurchaseService() const { return AnalyticsPurchaseService_.lock(); }
  std::shared_ptr<IAnalyticsGameService> AnalyticsGameService() const { return AnalyticsGameService_.lock(); }
  std::shared_ptr<IAnalyticsCrossPromoAdsService> AnalyticsCrossPromoAdsService() const { return AnalyticsCrossPromoAdsService_.lock(); }
  std::shared_ptr<IAnalyticsMediationAdsService> AnalyticsMediationAdsService() const { return AnalyticsMediationAdsService_.lock(); }

 protected:
  // The shared "not offered" answer. It clears the output as well as returning false, so a caller
  // that reuses its variable, as the cross-promotion hook does, is not left with the reporter from
  // an earlier query.
  template <class T>
  static bool None(std::shared_ptr<T>& out) {
    out.reset();
    return false;
  }

 private:
  // Turning any of these into a shared_ptr could close an ownership ring and keep the service and
  // its modules alive for good. A module that stores its own reporter should check that the
  // reporter does not lead back to the module through strong pointers.
  std::weak_ptr<IAppsFlyerListener> appsFlyerListener_;
  std::weak_ptr<IAppsFlyerAnalytics> analytics_;
  std::weak_ptr<IAnalyticsUserService> AnalyticsUserService_;
  std::weak_ptr<IAnalyticsInAppPurchasesService> AnalyticsPurchaseService_;
  std::weak_ptr<IAnalyticsGameService> AnalyticsGameService_;
  std::weak_ptr<IAnalyticsCrossPromoAdsService> AnalyticsCrossPromoAdsService_;
  std::weak_ptr<IAnalyticsMediationAdsService> AnalyticsMediationAdsService_;
};

}  // namespace brisvane
