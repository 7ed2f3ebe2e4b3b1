/*
 * Copies the SDK's advertisement information into the record used for notices and analytics.
 * SetBaseParameters fills the common fields, and SetImpressionParameters adds the named values for
 * revenue notices.
 */
#include "sdk/adnetwork/AppLovinMediationAdActionParams.h"

#include <algorithm>
#include <cctype>

namespace brisvane {
namespace {
std::string SdkCountry() {
  auto sdk = clients::AdMediationSdk::Current();
  return sdk ? sdk->CountryCode() : std::string();
}
// An empty string counts as blank too. The unsigned char parameter matters, because isspace is
// undefined for negative values.
bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

void AppLovinMediationAdActionParams::SetBaseParameters(const clients::AdInfo* info) {
  CountryCode = SdkCountry();
  // Without information just the country is set, and the other fields keep what the record already
  // had.
  if (!info) return;
  // A blank placement from the SDK does not overwrite the one already in the record.
  if (!IsBlank(info->Placement)) Placement = info->Placement;
  AdUnitId = info->AdUnitIdentifier;
  AdNetworkName = info->NetworkName;
  AdFormatName = info->AdFormat;
  SetRevenue(info->Revenue);
  CreativeId = info->CreativeIdentifier;
}

void AppLovinMediationAdActionParams::SetImpressionParameters(const clients::AdInfo& info) {
  SetImpressionParameter("adUnitId", Variant(info.AdUnitIdentifier));
  SetImpressionParameter("adFormat", Variant(info.AdFormat));
  SetImpressionParameter("networkName", Variant(info.NetworkName));
  SetImpressionParameter("placement", Variant(info.Placement));
  // Negative revenue is reported as 0: -1.0 becomes 0.0, while 0.02 passes unchanged.
  SetImpressionParameter("revenue", Variant(info.Revenue > 0.0 ? info.Revenue : 0.0));
  SetImpressionParameter("countryCode", Variant(SdkCountry()));
  SetImpressionParameter("networkPlacement", Variant(info.NetworkPlacement));
}

}  // namespace brisvane
