/*
 * Routes attribution answers to listeners through one shared helper: each method picks the
 * interface to look for and the call to make, and ForEach applies it to the matching components
 * found at that moment. The text is passed on unchanged, and with no match the answer is silently
 * dropped. No listener list is kept, so components need no registration.
 */
#include "clients/appsflyer/AppsFlyerCallbackComponent.h"

#include "engine/scene/GameObject.h"

namespace clients {

namespace {
template <class T, class F>
void ForEach(const engine::Component& self, F&& f) {
  // Without an owning object there are no sibling components to search, so the callback does
  // nothing.
  if (!self.gameObject()) return;
  for (T* target : self.GetComponents<T>()) f(*target);
}
}  // namespace

void AppsFlyerCallbackComponent::onConversionDataSuccess(const std::string& data) {
  ForEach<IAppsFlyerConversionData>(*this, [&](auto& t) { t.onConversionDataSuccess(data); });
}
void AppsFlyerCallbackComponent::onConversionDataFail(const std::string& error) {
  ForEach<IAppsFlyerConversionData>(*this, [&](auto& t) { t.onConversionDataFail(error); });
}
void AppsFlyerCallbackComponent::onAppOpenAttribution(const std::string& data) {
  ForEach<IAppsFlyerConversionData>(*this, [&](auto& t) { t.onAppOpenAttribution(data); });
}
void AppsFlyerCallbackComponent::onAppOpenAttributionFailure(const std::string& error) {
  ForEach<IAppsFlyerConversionData>(*this, [&](auto& t) { t.onAppOpenAttributionFailure(error); });
}
void AppsFlyerCallbackComponent::onInviteLinkGenerated(const std::string& link) {
  ForEach<IAppsFlyerUserInvite>(*this, [&](auto& t) { t.onInviteLinkGenerated(link); });
}
void AppsFlyerCallbackComponent::onInviteLinkGeneratedFailure(const std::string& error) {
  ForEach<IAppsFlyerUserInvite>(*this, [&](auto& t) { t.onInviteLinkGeneratedFailure(error); });
}
void AppsFlyerCallbackComponent::onOpenStoreLinkGenerated(const std::string& link) {
  ForEach<IAppsFlyerUserInvite>(*this, [&](auto& t) { t.onOpenStoreLinkGenerated(link); });
}

}  // namespace clients
