#pragma once
// The scene component that receives the attribution client's callbacks and re-raises them as the
// IAppsFlyerListener events; from its first frame it also re-raises the client's deep-link event.
// Destroyed, it clears every event and its handle expires.
#include <memory>

#include "clients/appsflyer/AppsFlyerTypes.h"
#include "engine/scene/Behaviour.h"
#include "sdk/appsflyer/IAppsFlyerListener.h"

namespace brisvane {

class AppsFlyerListener final : public engine::Behaviour,
                                public IAppsFlyerListener,
                                public clients::IAppsFlyerConversionData,
                                public clients::IAppsFlyerUserInvite {
 public:
  AppsFlyerListener();
  // A handle that expires when this component is destroyed (hand out weak copies only).
  std::shared_ptr<IAppsFlyerListener> Handle() const { return handle_; }
  engine::Component* CallbackComponent() override;
  bool isDestroyed() const { return _isDestroyed; }

  void onConversionDataSuccess(const std::string& conversionData) override { ConversionDataSuccess.Invoke(conversionData); }
  void onConversionDataFail(const std::string& error) override { ConversionDataFail.Invoke(error); }
  void onAppOpenAttribution(const std::string&) override {}
  void onAppOpenAttributionFailure(const std::string&) override {}
  void onInviteLinkGenerated(const std::string& link) override { InviteLinkGenerated.Invoke(link); }
  void onInviteLinkGeneratedFailure(const std::string& error) override { InviteLinkGeneratedFailure.Invoke(error); }
  void onOpenStoreLinkGenerated(const std::string& link) override { CrossPromoLinkGenerated.Invoke(link); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnDeepLinkReceived(const void* sender, const clients::DeepLinkEventsArgs& args);
  std::shared_ptr<IAppsFlyerListener> handle_;
  bool _isDestroyed = false;
};

class AppsFlyerListenerFactory final : public IAppsFlyerListenerFactory {
 public:
  static constexpr const char* ListenerObjectName = "AppsFlyerListener";
  // A scene object "AppsFlyerListener" kept across scene loads, with the listener and the
  // client's callback component.
  std::shared_ptr<IAppsFlyerListener> CreateListener() override;
};

}  // namespace brisvane
