/*
 * Fills the common fields of an ad notice and translates the ad type into its reporting name.
 */
#include "sdk/mediationads/AbstractMediationAdActionParams.h"

#include "sdk/core/Brisvane.h"

namespace brisvane {

AbstractMediationAdActionParams::AbstractMediationAdActionParams(std::string mediationName, brisvane::AdType adType, AdActionResultType result) {
  MediationName = std::move(mediationName);
  AdType = adType;
  ActionResultType = result;
  // Derived once, here: a later change of AdType does not update AdTypeName.
  AdTypeName = AdTypeNameOf(adType);
}

void AbstractMediationAdActionParams::SetError(int code, const std::string& message) {
  // ActionResultType is left alone, so the caller sets the result separately.
  ErrorCode = code;
  ErrorMessage = message;
}

std::string AbstractMediationAdActionParams::AdTypeNameOf(brisvane::AdType type) {
  switch (type) {
    case AdType::RewardedVideo: return "video";
    case AdType::Interstitial: return "interstitial";
    case AdType::Banner: return "banner";
    // Listed apart from the default so that None logs no error.
    case AdType::None: return ToString(type);
    default:
      Brisvane::Logger().LogError("Unsupported AdType: " + ToString(type));
      return ToString(type);
  }
}

}  // namespace brisvane
