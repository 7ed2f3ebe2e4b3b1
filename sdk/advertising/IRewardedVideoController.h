/*
 * Contract for showing and hiding a rewarded video, with the result given to a callback.
 */
#pragma once
#include <string>

#include "sdk/advertising/IAdsController.h"

namespace brisvane {

// The virtual base keeps a single IAdsController when controller interfaces are combined in one
// class.
class IRewardedVideoController : public virtual IAdsController {
 public:
  // The placement is not considered.
  virtual bool IsRewardedVideoAvailable(const std::string& placement) const = 0;
  virtual void ShowRewardedVideo(const std::string& placement, AdResultCallback outcome) = 0;
  virtual void HideRewardedVideo(AdResultCallback outcome) = 0;
};

}  // namespace brisvane
