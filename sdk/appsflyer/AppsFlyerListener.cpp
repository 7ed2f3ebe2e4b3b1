/*
 * Creates the scene object that listens to the attribution client and passes its callbacks on as
 * listener events. The factory builds the object with both components and returns a handle; Start
 * hooks up the client's deep-link event, and OnDestroy ends the forwarding and the handle
 * together.
 */
#include "sdk/appsflyer/AppsFlyerListener.h"

#include "clients/appsflyer/AppsFlyerCallbackComponent.h"
#include "clients/appsflyer/AppsFlyerSdk.h"
#include "engine/scene/GameObject.h"

namespace brisvane {

// Non-owning: the engine owns the component; OnDestroy drops this last strong copy.
AppsFlyerListener::AppsFlyerListener() : handle_(static_cast<IAppsFlyerListener*>(this), [](IAppsFlyerListener*) {}) {}

// Looked up on each call rather than cached, so the order in which the factory adds the two
// components does not matter.
engine::Component* AppsFlyerListener::CallbackComponent() {
  if (_isDestroyed || !gameObject()) return nullptr;
  return gameObject()->GetComponent<clients::AppsFlyerCallbackComponent>();
}

void AppsFlyerListener::Start() {
  clients::AppsFlyerSdk::OnDeepLinkReceived().Add(static_cast<const engine::Object*>(this),
                                                  [this](const void* sender, const clients::DeepLinkEventsArgs& args) {
                                                  OnDeepLinkReceived(sender, args);
                                                });
}

void AppsFlyerListener::OnDeepLinkReceived(const void*, const clients::DeepLinkEventsArgs& args) { DeepLinkReceived.Invoke(args); }

// Subscribers go first, then the flag makes CallbackComponent answer null, and last the handle is
// released. Weak copies expire then, provided no holder kept a strong one.
void AppsFlyerListener::OnDestroy() {
  InviteLinkGenerated.Clear();
  InviteLinkGeneratedFailure.Clear();
  CrossPromoLinkGenerated.Clear();
  DeepLinkReceived.Clear();
  ConversionDataSuccess.Clear();
  ConversionDataFail.Clear();
  _isDestroyed = true;
  handle_.reset();
}

std::shared_ptr<IAppsFlyerListener> AppsFlyerListenerFactory::CreateListener() {
  auto* go = engine::GameObject::Create(ListenerObjectName);
  auto* listener = go->AddComponent<AppsFlyerListener>();
  go->AddComponent<clients::AppsFlyerCallbackComponent>();
  engine::Object::DontDestroyOnLoad(go);
  return listener ? listener->Handle() : nullptr;
}

}  // namespace brisvane
