/*
 * Acts as a static hub between one AppsFlyer listener and many subscribers. Raw listener callbacks
 * are checked, logged, parsed where needed and re-raised as hub events. Deep link and conversion
 * data are also gathered in one shared object, which is published once as combined data when a
 * conversion callback finds a deep link stored. Init and start events are one-shot, and Reset
 * returns the shared state to its beginning.
 */
#include "sdk/appsflyer/AppsFlyerEvents.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "sdk/core/Brisvane.h"
#include "sdk/core/JsonUtility.h"

namespace brisvane {

namespace {
// An empty string counts as blank too, since all_of is true for an empty range.
bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
std::string Tag(const char* text) { return std::string(AppsFlyerEvents::LogTag) + ": " + text; }
}  // namespace

CombinedDeepLinkData& AppsFlyerEvents::CombinedDeepLinkData() {
  // Created on first use and again after Reset. The namespace qualifier is needed because the
  // method's own name hides the type here.
  if (!_combinedDeepLinkData) _combinedDeepLinkData = std::make_unique<brisvane::CombinedDeepLinkData>();
  return *_combinedDeepLinkData;
}

void AppsFlyerEvents::SetAppsFlyerListener(const std::shared_ptr<IAppsFlyerListener>& listener) {
  if (!listener) {
    Brisvane::Logger().LogError(Tag("AppsFlyerListener cannot be null"));
    return;
  }
  // The first listener wins. The flag stays set until Reset, so a second call cannot subscribe
  // again and deliver each callback twice.
  if (_hasListener) {
    Brisvane::Logger().LogWarning(Tag("AppsFlyerListener is already set. Setting ignored"));
    return;
  }
  _hasListener = true;
  _appsFlyerListener = listener;
  // Owned by the listener's handle: the subscriptions end with the listener.
  std::weak_ptr<const void> owner = listener;
  listener->InviteLinkGenerated.Add(owner, [](const std::string& s) { OnInviteLinkGenerated(s); });
  listener->InviteLinkGeneratedFailure.Add(owner, [](const std::string& s) { OnInviteLinkGeneratedFailure(s); });
  listener->ConversionDataSuccess.Add(owner, [](const std::string& s) { OnConversionDataSuccess(s); });
  listener->ConversionDataFail.Add(owner, [](const std::string& s) { OnConversionDataFail(s); });
  listener->CrossPromoLinkGenerated.Add(owner, [](const std::string& s) { OnCrossPromoLinkGenerated(s); });
  listener->DeepLinkReceived.Add(owner, [](const clients::DeepLinkEventsArgs& a) { OnDeepLinkReceived(a); });
}

void AppsFlyerEvents::InvokeInitCalled() {
  if (SdkInitCalled.HasSubscribers()) SdkInitCalled.Invoke();
  // Cleared after firing, so each subscriber hears of the step at most once.
  SdkInitCalled.Clear();
}

void AppsFlyerEvents::InvokeStartCalled() {
  if (SdkStartCalled.HasSubscribers()) SdkStartCalled.Invoke();
  SdkStartCalled.Clear();
}

void AppsFlyerEvents::OnInviteLinkGenerated(const std::string& link) {
  if (IsBlank(link)) {
    Brisvane::Logger().LogWarning(Tag("Empty Invite link generated: ") + link);
    return;
  }
  Brisvane::Logger().LogInfo(Tag("Invite link generated: ") + link);
  InviteLinkGenerated.Invoke(link);
}

void AppsFlyerEvents::OnInviteLinkGeneratedFailure(const std::string& error) {
  Brisvane::Logger().LogInfo(Tag("Invite link generation failed: ") + error);
  InviteLinkGeneratedFailure.Invoke(error);
}

void AppsFlyerEvents::OnCrossPromoLinkGenerated(const std::string& link) {
  if (IsBlank(link)) {
    Brisvane::Logger().LogWarning(Tag("Empty CrossPromo link generated: ") + link);
    return;
  }
  Brisvane::Logger().LogInfo(Tag("CrossPromo link generated: ") + link);
  CrossPromoLinkGenerated.Invoke(link);
}

void AppsFlyerEvents::OnConversionDataSuccess(const std::string& conversionData) {
  // With no subscriber or blank text the method stops before parsing, so such a call does not
  // advance the combined deep link either.
  if (!ConversionDataSuccess.HasSubscribers() || IsBlank(conversionData)) return;
  const auto fail = [&](const std::string& why) {
    Brisvane::Logger().LogError(Tag("Error while parsing ConversionData! ") + "ConversionData: " + conversionData + "; Exception: " + why);
  };
  try {
    auto parsed = JsonUtility::Deserialize(conversionData);
    // Text that parses to something other than an object is logged as an error, whereas an empty
    // object is passed over silently.
    if (!parsed || !parsed->IsMap()) {
      fail("not a JSON object");
    } else if (!parsed->AsMap()->empty()) {
      const VariantMap& data = *parsed->AsMap();
      Brisvane::Logger().LogInfo(Tag("ConversionDataSuccess"));
      // Stored before the event and before the final step, so the combined data already includes
      // this conversion when it is calculated.
      CombinedDeepLinkData().SetConversion(data);
      ConversionDataSuccess.Invoke(data);
    }
  } catch (const std::exception& e) {
    fail(e.what());
  }
  // Reached after success, an empty object or a logged failure: the deep link does not depend on
  // usable conversion data.
  SendCombinedDeepLinkReceived();
}

void AppsFlyerEvents::OnConversionDataFail(const std::string& error) {
  Brisvane::Logger().LogInfo(Tag("Conversion data error: ") + error);
  ConversionDataFail.Invoke(error);
  SendCombinedDeepLinkReceived();
}

// Stores the result whatever its status, but leaves publishing the combined data to the conversion
// callbacks.
void AppsFlyerEvents::OnDeepLinkReceived(const clients::DeepLinkEventsArgs& args) {
  CombinedDeepLinkData().SetDeepLink(args);
  switch (args.status) {
    case clients::DeepLinkStatus::FOUND: Brisvane::Logger().LogInfo(Tag("Deep link received")); break;
    case clients::DeepLinkStatus::NOT_FOUND: Brisvane::Logger().LogInfo(Tag("Deep link not found")); break;
    default: Brisvane::Logger().LogInfo(Tag("Deep link error")); break;
  }
  DeepLinkReceived.Invoke(args);
}

// If a deep link is stored, the first call calculates and publishes the combined data, and later
// calls return early. If none is stored, waiting callbacks are dropped uncalled and the
// not-received flag turns new registrations away; a later conversion callback that finds a deep
// link clears that flag.
void AppsFlyerEvents::SendCombinedDeepLinkReceived() {
  auto& data = CombinedDeepLinkData();
  _isDeepLinkNotReceived = !data.DeepLink().has_value();
  if (data.DeepLink()) {
    if (_isCombinedDeepLinkReady) return;
    // Set before the event fires, so a callback registered from inside a subscriber is called at
    // once instead of joining a list about to be cleared.
    _isCombinedDeepLinkReady = true;
    data.CalculateCombinedDeepLink();
    CombinedDeepLinkReady.Invoke(data);
  }
  CombinedDeepLinkReady.Clear();
}

// Three outcomes: data already published means an immediate call, an undecided state means waiting
// for the event, and a conversion that ended without a deep link means the callback is ignored. An
// empty callback is ignored in each case.
void AppsFlyerEvents::RegisterCombinedDeepLinkDataCallback(std::function<void(const ICombinedDeepLinkData&)> callback) {
  if (_isCombinedDeepLinkReady) {
    if (callback) callback(CombinedDeepLinkData());
  } else if (!_isDeepLinkNotReceived && callback) {
    CombinedDeepLinkReady.Add(std::move(callback));
  }
}

void AppsFlyerEvents::Reset() {
  SdkInitCalled.Clear();
  SdkStartCalled.Clear();
  InviteLinkGenerated.Clear();
  InviteLinkGeneratedFailure.Clear();
  CrossPromoLinkGenerated.Clear();
  ConversionDataSuccess.Clear();
  ConversionDataFail.Clear();
  DeepLinkReceived.Clear();
  CombinedDeepLinkReady.Clear();
  _appsFlyerListener.reset();
  // Lets SetAppsFlyerListener accept a listener again.
  _hasListener = false;
  _combinedDeepLinkData.reset();
  // Both flags go back to undecided, so new callbacks wait for the next conversion result instead
  // of being answered or refused from the old one.
  _isCombinedDeepLinkReady = false;
  _isDeepLinkNotReceived = false;
}

}  // namespace brisvane
