#pragma once
// The outside attribution client as the AppsFlyer module calls it. Its conversion, invite and
// store-link answers go to the callback component given at initSDK; the deep link to the event
// OnDeepLinkReceived (one per engine, like the client). Every answer is raised on the main thread (the client answers on its
// own thread; answers come back through the main-thread queue).
#include <memory>
#include <string>

#include "clients/appsflyer/AppsFlyerTypes.h"
#include "engine/scene/Event.h"

namespace engine {
class Component;
}

namespace clients {

class LocalAppsFlyerSdk;

class AppsFlyerSdk {
 public:
  virtual ~AppsFlyerSdk() = default;

  // The client in use: a LocalAppsFlyerSdk unless another was installed.
  static AppsFlyerSdk& Instance();
  static void Use(std::shared_ptr<AppsFlyerSdk> sdk);
  // A fresh local client (tests); the old one's pending answers are dropped.
  static std::shared_ptr<LocalAppsFlyerSdk> ResetLocal();
  // The client in use when it is the local one, else null.
  static std::shared_ptr<LocalAppsFlyerSdk> Local();

  // (sender, arguments); main thread. The running engine's.
  using DeepLinkEvent = engine::Event<const void*, const DeepLinkEventsArgs&>;
  static DeepLinkEvent& OnDeepLinkReceived();

  virtual void setIsDebug(bool isDebug) = 0;
  // `callbackObject`: the object's AppsFlyerCallbackComponent receives the callbacks; may be null.
  virtual void initSDK(const std::string& devKey, const std::string& appId, engine::Component* callbackObject) = 0;
  virtual void startSDK() = 0;
  virtual void sendEvent(const std::string& eventName, const AppsFlyerPairs& eventValues) = 0;
  virtual std::string getAppsFlyerId() = 0;
  virtual void enableTCFDataCollection(bool enable) = 0;
  virtual void setConsentData(const AppsFlyerConsent& consent) = 0;
  virtual void recordCrossPromoteImpression(const std::string& appId, const std::string& campaign, const AppsFlyerPairs& parameters) = 0;
  virtual void attributeAndOpenStore(const std::string& appId, const std::string& campaign, const AppsFlyerPairs& parameters,
                                     engine::Component* callbackObject) = 0;
  virtual void logAdRevenue(const AFAdRevenueData& revenueData, const AppsFlyerPairs& additionalParameters) = 0;
};

}  // namespace clients
