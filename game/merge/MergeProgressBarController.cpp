/*
 * Maps a fill of 0..1 onto the bar's visible range: with the default limits, 0.5 gives 0.28 + 0.5
 * * 0.72 = 0.64.
 */
#include "game/merge/MergeProgressBarController.h"

#include "engine/math/Mathf.h"

namespace quiver {

float MergeProgressBarController::FillAmount(float currentFill) const {
  return minValue + engine::Mathf::Clamp01(currentFill) * (maxValue - minValue);
}

void MergeProgressBarController::UpdateProgressBar(int currentLevel, float currentFill) {
  (void)currentLevel;
  if (fillImage) fillImage->SetFillAmount(FillAmount(currentFill));
}

}  // namespace quiver
