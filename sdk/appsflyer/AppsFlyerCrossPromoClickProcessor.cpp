/*
 * Handles a click on a cross-promotion ad: remembers it, asks the client to attribute it and open
 * the store, adds a browser link when the network is unreachable, and logs the click. The listener
 * is looked up on the first click and supplies the callback component for the client.
 */
#include "sdk/appsflyer/AppsFlyerCrossPromoClickProcessor.h"

#include <algorithm>
#include <cctype>

#include "clients/appsflyer/AppsFlyerSdk.h"
#include "engine/net/Application.h"
#include "sdk/appsflyer/AppsFlyerConstants.h"
#include "sdk/appsflyer/AppsFlyerText.h"
#include "sdk/core/Brisvane.h"
#include "sdk/appsflyer/AppsFlyerSettings.h"
#include "sdk/core/Settings.h"

namespace brisvane {

namespace {
// Returns a reference, so the defaults live in a static object rather than a temporary.
const AppsFlyerSettings& SettingsOrDefault() {
  static const AppsFlyerSettings fallback;
  const auto& s = Brisvane::Settings().appsFlyerSettings;
  return s ? *s : fallback;
}
// Accepts letters, digits, dots, hyphens and a colon for a port, so shop:8080 passes while a/b or
// a pasted address with its scheme fails on the slash. The unsigned char parameter matters because
// isalnum is undefined for negative values.
bool IsHostName(const std::string& host) {
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  return std::all_of(host.begin(), host.end(), [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == ':'; });
}
VariantMap ToMap(const clients::AppsFlyerPairs& pairs) {
  VariantMap m;
  for (const auto& [k, v] : pairs) m.Set(k, v);
  return m;
}
}  // namespace

// Asks the locator only once and keeps the answer, even a null one. This also keeps the log
// subscription from being added again on each click.
std::shared_ptr<IAppsFlyerListener> AppsFlyerCrossPromoClickProcessor::Listener() {
  if (!resolved_) {
    resolved_ = true;
    _appsFlyerListener = Brisvane::ServiceLocator().Resolve<IAppsFlyerListener>();
    if (auto listener = _appsFlyerListener.lock()) {
      // The subscription ends with this processor, since alive_ is its owner.
      listener->CrossPromoLinkGenerated.Add(std::weak_ptr<const void>(alive_),
                                            [](const std::string& link) { Brisvane::Logger().LogInfo("CrossPromo link: " + link); });
    }
  }
  return _appsFlyerListener.lock();
}

// Host h, app id id1 and pairs a=1, b=2 give the path h/id1?a=1&b=2 after the scheme. The app id,
// keys and values are URL-encoded; the host is checked instead, because encoding would alter it.
// An invalid host gives an empty string.
std::string AppsFlyerCrossPromoClickProcessor::PromotionLink(const std::string& host, const std::string& appId,
                                                             const std::vector<std::pair<std::string, std::string>>& parameters) {
  if (!IsHostName(host)) return {};
  std::string link = "https://" + host + "/" + appsflyer_text::UrlEncode(appId) + "?";
  bool first = true;
  for (const auto& [k, v] : parameters) {
    if (!first) link += '&';
    first = false;
    link += appsflyer_text::UrlEncode(k) + "=" + appsflyer_text::UrlEncode(v);
  }
  return link;
}

void AppsFlyerCrossPromoClickProcessor::OnClick(const ICrossPromoAdActionParams& adData) {
  _lastClickedCrossPromoAdData = adData;
  const auto& settings = SettingsOrDefault();
  // Unlike the impression report, the campaign is also one of the pairs, so the offline link,
  // which has no separate campaign argument, carries it too.
  const clients::AppsFlyerPairs parameters{{AppsFlyerConstants::AdType, adData.AdTypeName},
                                           {AppsFlyerConstants::AdName, adData.CreativeName},
                                           {AppsFlyerConstants::AdId, adData.CreativeId},
                                           {AppsFlyerConstants::AdCampaign, adData.CampaignName},
                                           {AppsFlyerConstants::AdSource, settings._productName}};
  auto listener = Listener();
  // Called whether or not the device is online; without a live listener the callback component is
  // null.
  clients::AppsFlyerSdk::Instance().attributeAndOpenStore(adData.PlatformAppId, adData.CampaignName, parameters,
                                                          listener ? listener->CallbackComponent() : nullptr);
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    const std::string link = PromotionLink(settings._promotionLinkHost, adData.PlatformAppId, parameters);
    // An invalid host setting costs only the offline link; the click is still logged below.
    if (link.empty()) Brisvane::Logger().LogError("AppsFlyer: no valid PromotionLinkHost setting; the offline promotion link is not opened");
    else engine::Application::OpenURL(link);
  }
  const VariantMap logged = ToMap(parameters);
  Brisvane::Logger().LogEvent(AppsFlyerConstants::ServiceName, AppsFlyerConstants::CrossPromotion, &logged);
}

}  // namespace brisvane
