/*
 * Turns mediation start-up and custom adapter requests into analytics events. The start-up reports
 * share SendInit and are forced. The adapter reports start from Head, add their own fields, and
 * pass through SendCustom, which merges the request's data and sends unforced. Property keys and
 * start-up event names come from virtual getters, so a subclass can rename them, while the adapter
 * event patterns are fixed here. Without an analytics object nothing is sent.
 */
#include "sdk/analytics/AbstractAnalyticsAdMediations.h"

#include "sdk/core/CommonUtility.h"

namespace brisvane {

// For example, "custom_ad_{0}_request" with Interstitial gives "custom_ad_inter_request". A format
// without {0} comes back unchanged.
std::string AbstractAnalyticsAdMediations::GetAdEventName(const std::string& format, AdType adType) {
  const char* name = "unknown";
  switch (adType) {
    case AdType::RewardedVideo: name = "reward"; break;
    case AdType::Interstitial: name = "inter"; break;
    case AdType::Banner: name = "banner"; break;
    case AdType::InGameAds: name = "ingameads"; break;
    default: break;
  }
  std::string out = format;
  // The search resumes one character into the inserted name. As the names are longer than that and
  // hold no braces, a directly following {0} is still found and the loop ends.
  for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + 1)) out.replace(at, 3, name);
  return out;
}

void AbstractAnalyticsAdMediations::SendInit(const std::string& eventName, const std::string& mediation, const std::string& version) {
  if (!analytics) return;
  VariantMap d;
  d.Set(MediationParameter(), mediation);
  d.Set(VersionParameter(), version);
  analytics->SendEvent(eventName, d, true);
}

void AbstractAnalyticsAdMediations::SendMediationInit(const std::string& m, const std::string& v) { SendInit(InitEventName(), m, v); }
void AbstractAnalyticsAdMediations::SendMediationInitSuccess(const std::string& m, const std::string& v) {
  SendInit(InitSuccessEventName(), m, v);
}
void AbstractAnalyticsAdMediations::SendMediationInitFail(const std::string& m, const std::string& v) {
  SendInit(InitFailEventName(), m, v);
}

// Builds a fresh map for each report, so callers may add their own fields before handing it on.
VariantMap AbstractAnalyticsAdMediations::Head(const ICustomAdapterRequestAdData& data) const {
  VariantMap d;
  d.Set(MediationParameter(), data.Mediation);
  d.Set(AdapterParameter(), data.Adapter);
  return d;
}

// Takes the properties by value because the request's data is merged into them; the caller's
// record stays unchanged.
void AbstractAnalyticsAdMediations::SendCustom(const std::string& pattern, const ICustomAdapterRequestAdData& data, VariantMap properties) {
  if (!analytics) return;
  CommonUtility::Add(properties, data.Data, false);
  analytics->SendEvent(GetAdEventName(pattern, data.AdType), properties, false);
}

void AbstractAnalyticsAdMediations::SendCustomAdapterAdRequestStart(const ICustomAdapterRequestAdData& data) {
  SendCustom("custom_ad_{0}_request", data, Head(data));
}

void AbstractAnalyticsAdMediations::SendCustomAdapterAdRequestSuccess(const ICustomAdapterRequestAdData& data) {
  VariantMap d = Head(data);
  d.Set(TimeParameter(), CommonUtility::ToStringInvariant(data.Time, 3));
  SendCustom("custom_ad_{0}_response", data, std::move(d));
}

// The one adapter report with an error code and text; a timeout sends just the time.
void AbstractAnalyticsAdMediations::SendCustomAdapterAdRequestFail(const ICustomAdapterRequestAdData& data) {
  VariantMap d = Head(data);
  d.Set(ErrorCodeParameter(), data.ErrorCode);
  d.Set(ErrorMessageParameter(), data.ErrorMessage);
  d.Set(TimeParameter(), CommonUtility::ToStringInvariant(data.Time, 3));
  SendCustom("custom_ad_{0}_response_error", data, std::move(d));
}

void AbstractAnalyticsAdMediations::SendCustomAdapterAdRequestTimeout(const ICustomAdapterRequestAdData& data) {
  VariantMap d = Head(data);
  d.Set(TimeParameter(), CommonUtility::ToStringInvariant(data.Time, 3));
  SendCustom("custom_ad_{0}_response_timeout", data, std::move(d));
}

}  // namespace brisvane
