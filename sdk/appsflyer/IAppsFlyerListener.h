#pragma once
// The scene listener of the attribution client's callbacks. Holders keep it as a weak_ptr: it
// expires when its scene object is destroyed.
#include <memory>
#include <string>

#include "clients/appsflyer/AppsFlyerTypes.h"
#include "engine/scene/Event.h"

namespace engine {
class Component;
}

namespace brisvane {

class IAppsFlyerListener {
 public:
  virtual ~IAppsFlyerListener() = default;
  engine::Event<const std::string&> InviteLinkGenerated;
  engine::Event<const std::string&> InviteLinkGeneratedFailure;
  engine::Event<const std::string&> ConversionDataSuccess;
  engine::Event<const std::string&> ConversionDataFail;
  engine::Event<const std::string&> CrossPromoLinkGenerated;
  engine::Event<const clients::DeepLinkEventsArgs&> DeepLinkReceived;
  // The component the client calls back; null once destroyed.
  virtual engine::Component* CallbackComponent() = 0;
};

class IAppsFlyerListenerFactory {
 public:
  virtual ~IAppsFlyerListenerFactory() = default;
  // The new listener, or null. Keep it weakly (see IAppsFlyerListener).
  virtual std::shared_ptr<IAppsFlyerListener> CreateListener() = 0;
};

}  // namespace brisvane
