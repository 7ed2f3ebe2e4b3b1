#pragma once
// The record of a mediated advertisement notice. Each ad network derives its own.
#include <string>

#include "sdk/analytics/AdActionParams.h"

namespace brisvane {

class AbstractMediationAdActionParams : public IMediationAdActionParams {
 public:
  AbstractMediationAdActionParams() = default;
  AbstractMediationAdActionParams(std::string mediationName, brisvane::AdType adType, AdActionResultType result);

  void SetImpressionParameter(const std::string& key, Variant value) { ImpressionParameters[key] = std::move(value); }
  void SetError(int code, const std::string& message);
  // Values not above 0 are stored as 0.
  void SetRevenue(double revenue) { Revenue = revenue > 0.0 ? revenue : 0.0; }

  // "video", "interstitial", "banner", the type's name for None; other types log
  // "Unsupported AdType: {0}" and answer the type's name.
  static std::string AdTypeNameOf(brisvane::AdType type);
};

}  // namespace brisvane
