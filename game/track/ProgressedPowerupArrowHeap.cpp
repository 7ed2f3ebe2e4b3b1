/*
 * Shows a leading part of the heap when a charge arrives and hides it from the front as the charge
 * is used up. UseArrows only hides, so a later SpawnSomeArrows call is what brings arrows back.
 */
#include "game/track/ProgressedPowerupArrowHeap.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Tweens.h"

namespace quiver {

void ProgressedPowerupArrowHeap::SpawnSomeArrows(int spawnCount) {
  for (int i = 0; i < static_cast<int>(heapedArrowObjects.size()); ++i)
    if (const auto& arrow = heapedArrowObjects[static_cast<size_t>(i)]) arrow->SetActive(i < spawnCount);
  // A punch still running would go on writing the scale, so it is killed before the reset to
  // scale0; repeated loads then start from the same size.
  engine::Tweens::Kill(transform());
  transform()->SetLocalScale(scale0);
  engine::Tweens::PunchScale(transform(), engine::Vector3::one() * 1.5f, scaleBumpDuration, 10, 1.f);
}

void ProgressedPowerupArrowHeap::UseArrows(float newRate) {
  completedRate = std::min(newRate, 1.f);
  // Rounded down: 10 arrows at a rate of 0.35 hide 3. A negative rate hides none.
  const int hidden = static_cast<int>(std::floor(std::max(completedRate, 0.f) * static_cast<float>(heapedArrowObjects.size())));
  for (int i = 0; i < hidden && i < static_cast<int>(heapedArrowObjects.size()); ++i)
    if (const auto& arrow = heapedArrowObjects[static_cast<size_t>(i)]) arrow->SetActive(false);
}

}  // namespace quiver
