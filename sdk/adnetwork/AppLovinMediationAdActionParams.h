#pragma once
#include "clients/admediation/AdMediationSdk.h"
#include "sdk/mediationads/AbstractMediationAdActionParams.h"

namespace brisvane {

// The ad network's record, filled from the SDK's information about an advertisement.
class AppLovinMediationAdActionParams final : public AbstractMediationAdActionParams {
 public:
  // Country from the SDK's configuration; with info: placement (when not blank), unit, network,
  // format, revenue, creative.
  void SetBaseParameters(const clients::AdInfo* info);
  void SetImpressionParameters(const clients::AdInfo& info);
};

}  // namespace brisvane
