/*
 * Slides a gate in step with the pole's percentage and remembers the highest power-up step
 * reached, which Grant then collects. The gate follows the pole back when the percentage falls,
 * but the step reached is kept.
 */
#include "game/track/PercentageSubscriberGateVerticalMultiShoot.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/track/StickableRotatingPole.h"

namespace quiver {

void PercentageSubscriberGateVerticalMultiShoot::Start() {
  if (!movingTransform) {
    engine::Log::Error("Moving Transform is not assigned!");
    SetEnabled(false);
    return;
  }
  PowerUpHitMultipleShootGate::Start();
  startLocalPosition = movingTransform->localPosition();
  if (StickableRotatingPole* p = pole.get()) p->AddSubscriber(this);
}

void PercentageSubscriberGateVerticalMultiShoot::UpdateSubscriber(float percentage) {
  engine::Transform* moving = movingTransform.get();
  if (!moving) return;
  const float p = std::clamp(percentage, 0.f, 1.f);
  moving->SetLocalPosition(startLocalPosition + endLocalPositionOffset * p);
  const int n = static_cast<int>(powerUps.size());
  for (int i = 0; i < n; ++i)
    if (percentage >= static_cast<float>(i + 1) / static_cast<float>(n) && i > lastThresholdIndex) {
      if (engine::Image* img = powerUps[static_cast<size_t>(i)].img.get()) img->SetFillAmount(1.f);
      lastThresholdIndex = i;
    }
}

void PercentageSubscriberGateVerticalMultiShoot::Grant() {
  // Below the first threshold nothing is granted.
  if (lastThresholdIndex < 0 || powerUps.empty()) return;
  const size_t at = static_cast<size_t>(std::min(lastThresholdIndex, static_cast<int>(powerUps.size()) - 1));
  if (PowerUpSingle* single = powerUps[at].single.get()) single->GetCollected();
}

}  // namespace quiver
