/*
 * Contract for showing, hiding and destroying a banner, with results given to a callback; the
 * virtual base lets one class implement several controller interfaces over a single
 * IAdsController.
 */
#pragma once
#include <string>

#include "sdk/advertising/IAdsController.h"

namespace brisvane {

// A banner controller; callbacks may be empty.
class IBannerController : public virtual IAdsController {
 public:
  virtual bool IsBannerShowing() const = 0;
  virtual bool IsBannerAvailable() const = 0;
  virtual void ShowBanner(const std::string& placement, AdResultCallback callback) = 0;
  virtual void HideBanner(AdResultCallback callback) = 0;
  virtual void DestroyBanner(AdResultCallback callback) = 0;
};

}  // namespace brisvane
