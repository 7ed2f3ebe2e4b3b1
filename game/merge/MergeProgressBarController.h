#pragma once
// The bow meter's bar: an empty bar still shows minValue.
#include "core/base/Singleton.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace quiver {

class MergeProgressBarController : public Singleton<MergeProgressBarController> {
 public:
  engine::Ref<engine::Image> fillImage;
  float minValue = 0.28f;
  float maxValue = 1.f;

  // Only the fill is used.
  void UpdateProgressBar(int currentLevel, float currentFill);
  // The fill amount for a fill of 0..1 (clamped).
  float FillAmount(float currentFill) const;
};

}  // namespace quiver
