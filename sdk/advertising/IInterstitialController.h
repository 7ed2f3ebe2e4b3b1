/*
 * Contract for showing and hiding an interstitial, with the result given to a callback.
 */
#pragma once
#include <string>

#include "sdk/advertising/IAdsController.h"

namespace brisvane {

// Virtual base: a class that also implements another controller interface keeps one
// IAdsController.
class IInterstitialController : public virtual IAdsController {
 public:
  // The placement is not considered.
  virtual bool IsInterstitialAvailable(const std::string& placement) const = 0;
  virtual void ShowInterstitial(const std::string& placement, AdResultCallback outcome) = 0;
  virtual void HideInterstitial(AdResultCallback outcome) = 0;
};

}  // namespace brisvane
