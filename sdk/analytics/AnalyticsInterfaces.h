/*
 * Declares the reporting contracts between code that has something to report and the objects that
 * receive it. Fan-out services implement these same interfaces, so a report keeps its shape from
 * the first caller to the last receiver. The methods return nothing, which means a receiver cannot
 * hand a failure back through the return value. Changing a signature here means changing the
 * fan-out services and the registered objects together.
 */
#pragma once
// The per-service analytics objects that the adapter modules register with the fan-out services.
// Each fan-out service hands every report to its registered objects in registration order.
#include <map>
#include <optional>
#include <string>

#include "sdk/analytics/AdActionParams.h"
#include "sdk/core/InitObserver.h"
#include "sdk/core/Variant.h"

namespace brisvane {

// Only a pointer to this type is used below, so a declaration is enough and its header need not be
// included. Code that reads the object needs the full type.
class IUserAnalyticsInfo;

// The maps come as pointers here, unlike the references in most other interfaces, so they can be
// null. AnalyticsGameService hands them on unchecked, and an implementer has to test before
// reading.
class IAnalyticsGame {
 public:
  virtual ~IAnalyticsGame() = default;
  virtual void NotifyLevelStart(int level, const std::string& levelId, const VariantMap* data) = 0;
  virtual void NotifyLevelContinue(int level, const std::string& levelId, const VariantMap* data) = 0;
  // Lost attempts are reported too, with completed false. In AnalyticsGameService only a true
  // value can raise the stored level.
  virtual void NotifyLevelCompleted(int level, const std::string& levelId, bool completed, const VariantMap* data) = 0;
  // An empty levelNumber says that the screen belongs to no level, which keeps that case distinct
  // from level 0.
  virtual void SendScreenShow(const std::string& screenName, std::optional<int> levelNumber, const VariantMap* parameters) = 0;
  virtual void SendScreenAction(const std::string& screenName, const std::string& screenAction, std::optional<int> levelNumber,
                                const VariantMap* parameters) = 0;
};

// The methods share one signature on purpose of use: the mediation fan-out passes them around as
// pointers to members of a single type. A method with other parameters would not fit that path and
// would need its own forwarding code.
class IAnalyticsMediationAds {
 public:
  virtual ~IAnalyticsMediationAds() = default;
  virtual void SendAdTryDestroy(const IMediationAdActionParams& params) = 0;
  virtual void SendAdDestroy(const IMediationAdActionParams& params) = 0;
  virtual void SendAdDestroyFailed(const IMediationAdActionParams& params) = 0;
  virtual void SendAdRequested(const IMediationAdActionParams& params) = 0;
  virtual void SendAdLoaded(const IMediationAdActionParams& params) = 0;
  virtual void SendAdLoadFailed(const IMediationAdActionParams& params) = 0;
  virtual void SendAdTryShow(const IMediationAdActionParams& params) = 0;
  virtual void SendAdShowFailed(const IMediationAdActionParams& params) = 0;
  virtual void SendAdNeeded(const IMediationAdActionParams& params) = 0;
  virtual void SendAdShow(const IMediationAdActionParams& params) = 0;
  // In AnalyticsMediationAdsService this is the one report that also changes a stored counter, so
  // it should be sent once for each view.
  virtual void SendAdFullyWatched(const IMediationAdActionParams& params) = 0;
  virtual void SendAdClosed(const IMediationAdActionParams& params) = 0;
  virtual void SendAdClicked(const IMediationAdActionParams& params) = 0;
  virtual void SendAdImpressionReceived(const IMediationAdActionParams& params) = 0;
};

// The start of a mediation and its two outcomes are separate calls carrying the same pair of
// strings. A receiver has to match an outcome to its start by those strings, as no other
// identifier is passed.
class IAnalyticsAdMediations {
 public:
  virtual ~IAnalyticsAdMediations() = default;
  virtual void SendMediationInit(const std::string& mediation, const std::string& version) = 0;
  virtual void SendMediationInitSuccess(const std::string& mediation, const std::string& version) = 0;
  virtual void SendMediationInitFail(const std::string& mediation, const std::string& version) = 0;
};

// Kept apart from IAnalyticsAdMediations so that a receiver can leave it out. The mediation
// fan-out finds it by a dynamic cast when an IAnalyticsAdMediations is registered, so a class that
// wants these reports has to implement both interfaces.
class IAnalyticsAdMediationsWithCustomAdapters {
 public:
  virtual ~IAnalyticsAdMediationsWithCustomAdapters() = default;
  virtual void SendCustomAdapterAdRequestStart(const ICustomAdapterRequestAdData& data) = 0;
  virtual void SendCustomAdapterAdRequestSuccess(const ICustomAdapterRequestAdData& data) = 0;
  virtual void SendCustomAdapterAdRequestFail(const ICustomAdapterRequestAdData& data) = 0;
  virtual void SendCustomAdapterAdRequestTimeout(const ICustomAdapterRequestAdData& data) = 0;
};

// Some method names match those of IAnalyticsMediationAds, but the parameter type differs. A class
// that implements both therefore gets two overloads and has to override each.
class IAnalyticsCrossPromoAds {
 public:
  virtual ~IAnalyticsCrossPromoAds() = default;
  // One call covers both directions: isVisible carries the new state, so a receiver must read it
  // to tell showing from hiding.
  virtual void SendAdVisibilityChanged(const ICrossPromoAdActionParams& params, bool isVisible) = 0;
  virtual void SendAdClicked(const ICrossPromoAdActionParams& params) = 0;
  virtual void SendAdShow(const ICrossPromoAdActionParams& params) = 0;
  virtual void SendAdImpressionReceived(const ICrossPromoAdActionParams& params) = 0;
  virtual void SendAdClosed(const ICrossPromoAdActionParams& params) = 0;
  virtual void SendAdPlayError(const ICrossPromoAdActionParams& params) = 0;
  virtual void SendAdLoadingTimeout(const ICrossPromoAdActionParams& params) = 0;
};

class IAnalyticsUser {
 public:
  virtual ~IAnalyticsUser() = default;
  // The info comes as a pointer and can be null, while the map is a reference and is at worst
  // empty.
  virtual void SendUserInfo(const IUserAnalyticsInfo* userAnalyticsInfo, const VariantMap& data) = 0;
  virtual void SendAppBackground() = 0;
  virtual void SendAppForeground() = 0;
  virtual void SendBrisvaneSdkInited(const IBrisvaneInitInfo& initInfo) = 0;
  virtual void SendCmpClosed(const ICmpInfo& info) = 0;
  virtual void SendTryShowUpdateCmp(int formNumber) = 0;
};

class IAnalyticsConversion {
 public:
  virtual ~IAnalyticsConversion() = default;
  // The map is passed by reference, so a conversion without details is sent with an empty map.
  virtual void SendConversion(const std::string& serviceName, const VariantMap& data) = 0;
};

class IAnalyticsInAppPurchases {
 public:
  virtual ~IAnalyticsInAppPurchases() = default;
  virtual void LogStoreShow() = 0;
  virtual void LogOfferShow(const std::string& offerType, const std::string& offerName, const std::string& productName) = 0;
  virtual void LogPurchaseInit(const std::string& placement, const std::string& productId, const std::string& productName,
                               const std::string& currencyCode, const std::string& localizedPrice, const std::string& realPrice) = 0;
  // The arguments form a long run of strings broken only by isSandbox. Callers and overriders must
  // keep the order exactly, because the compiler cannot notice two strings that have changed
  // places.
  virtual void LogPurchaseSuccess(const std::string& placement, const std::string& transactionId, const std::string& productId,
                                  const std::string& productName, const std::string& productType, const std::string& currencyCode,
                                  const std::string& localizedPrice, const std::string& realPrice, const std::string& receipt,
                                  bool isSandbox, const std::string& googlePlayAppPublicKey,
                                  const std::string& androidPurchaseSignature, const std::string& androidPurchaseJson) = 0;
  virtual void LogPurchaseError(const std::string& placement, const std::string& errorMessage, const std::string& productId,
                                const std::string& productName, const std::string& currencyCode, const std::string& localizedPrice,
                                const std::string& realPrice) = 0;
};

// Detection and false positive are separate reports, so a receiver that counts detections has to
// take the second into account itself.
class IApplicationHealthAnalytics {
 public:
  virtual ~IApplicationHealthAnalytics() = default;
  virtual void LogAnrDetected(const VariantMap& parameters) = 0;
  virtual void LogAnrFalsePositive(const VariantMap& parameters) = 0;
  virtual void LogAnrPreviousSession(const VariantMap& parameters) = 0;
};

class IDeepLinkAnalytics {
 public:
  virtual ~IDeepLinkAnalytics() = default;
  // The link arrives already split into key and value pairs, and serviceName tells which service
  // delivered it.
  virtual void SendDeepLinkReceived(const std::string& serviceName, const VariantMap& deepLink) = 0;
};

// Each report names its remote service, so one receiver can follow several of them at once. A
// response brings key values, whereas a failed request brings only a message.
class IRemoteConfigAnalytics {
 public:
  virtual ~IRemoteConfigAnalytics() = default;
  virtual void SendFilterTestEvent(const std::string& serviceName) = 0;
  virtual void SendRemotesRequested(const std::string& serviceName) = 0;
  virtual void SendRemotesResponse(const std::string& serviceName, const VariantMap& keyValues) = 0;
  virtual void SendRemotesResponseError(const std::string& serviceName, const std::string& errorMessage) = 0;
  virtual void SendRemotesUpdate(const std::string& serviceName, const VariantMap& keyValues) = 0;
  // Being a std::map, the properties have unique names and are walked in sorted name order. Unlike
  // the VariantMap reports, both names and values are plain strings.
  virtual void SetAbProperties(const std::string& remoteServiceAbbreviation, const std::map<std::string, std::string>& properties) = 0;
};

}  // namespace brisvane
