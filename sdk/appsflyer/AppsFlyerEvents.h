#pragma once
// The static hub of the attribution client's callbacks: re-raises the listener's events to the
// rest of the SDK, keeps the combined deep link, and fires the one-shot init and start events.
#include <functional>
#include <memory>
#include <string>

#include "sdk/appsflyer/CombinedDeepLinkData.h"
#include "sdk/appsflyer/HubEvent.h"
#include "sdk/appsflyer/IAppsFlyerListener.h"

namespace brisvane {

class AppsFlyerEvents {
 public:
  static constexpr const char* LogTag = "AppsFlyerEvents";

  static inline HubEvent<> SdkInitCalled;
  static inline HubEvent<> SdkStartCalled;
  static inline HubEvent<const std::string&> InviteLinkGenerated;
  static inline HubEvent<const std::string&> InviteLinkGeneratedFailure;
  static inline HubEvent<const std::string&> CrossPromoLinkGenerated;
  static inline HubEvent<const VariantMap&> ConversionDataSuccess;
  static inline HubEvent<const std::string&> ConversionDataFail;
  static inline HubEvent<const clients::DeepLinkEventsArgs&> DeepLinkReceived;
  static inline HubEvent<const ICombinedDeepLinkData&> CombinedDeepLinkReady;

  // Keeps the first listener and subscribes the hub to it; null or a second one is logged.
  static void SetAppsFlyerListener(const std::shared_ptr<IAppsFlyerListener>& listener);
  // Raise once, then clear.
  static void InvokeInitCalled();
  static void InvokeStartCalled();
  // At once when the combined deep link is ready; else kept until it is, unless the conversion
  // result already came without a deep link (then dropped).
  static void RegisterCombinedDeepLinkDataCallback(std::function<void(const ICombinedDeepLinkData&)> callback);
  static CombinedDeepLinkData& CombinedDeepLinkData();

  // The listener's callbacks.
  static void OnInviteLinkGenerated(const std::string& link);
  static void OnInviteLinkGeneratedFailure(const std::string& error);
  static void OnCrossPromoLinkGenerated(const std::string& link);
  static void OnConversionDataSuccess(const std::string& conversionData);
  static void OnConversionDataFail(const std::string& error);
  static void OnDeepLinkReceived(const clients::DeepLinkEventsArgs& args);

  static bool IsCombinedDeepLinkReady() { return _isCombinedDeepLinkReady; }
  // Drops every subscriber and all state (tests).
  static void Reset();

 private:
  static void SendCombinedDeepLinkReceived();

  static inline std::weak_ptr<IAppsFlyerListener> _appsFlyerListener;
  static inline bool _hasListener = false;
  static inline std::unique_ptr<brisvane::CombinedDeepLinkData> _combinedDeepLinkData;
  static inline bool _isCombinedDeepLinkReady = false;
  static inline bool _isDeepLinkNotReceived = false;
};

}  // namespace brisvane
