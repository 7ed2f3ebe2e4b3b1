#include "game/merge/BulletSpawnLevelController.h"

#include <algorithm>

#include <string>

#include "core/base/UtilityRoutines.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Transform.h"
#include "game/merge/GridMerge.h"

using namespace engine;

namespace quiver {

void BulletSpawnLevelController::Awake() {
  Instance = Ref<BulletSpawnLevelController>(this);
  currentSpawnStep = PlayerPrefs::GetInt(kStepKey, 0);
  currentSpawnedCount = PlayerPrefs::GetInt(kCountKey, 0);
  // A stored step outside the table (fewer steps shipped than before, or a damaged value) would
  // index past it; keep the nearest valid step.
  if (!bulletSpawnSteps.empty() && (currentSpawnStep < 0 || currentSpawnStep > LastStep())) {
    const int32_t fixed = currentSpawnStep < 0 ? 0 : LastStep();
    Log::Warning("BulletSpawnLevelController: stored spawn step " + std::to_string(currentSpawnStep) +
                 " is outside the " + std::to_string(bulletSpawnSteps.size()) + " steps; using " +
                 std::to_string(fixed));
    currentSpawnStep = fixed;
    PlayerPrefs::SetInt(kStepKey, currentSpawnStep);
  }
  // A count is never stored at or past its step's need (the step goes up first): a larger one is
  // damaged, and counting on from it would overflow.
  const int32_t need = bulletSpawnSteps.empty() ? 1 : std::max(GetCurrentSpawnProfile().neededForStepUp, 1);
  if (currentSpawnedCount < 0 || currentSpawnedCount >= need) {
    const int32_t fixed = currentSpawnedCount < 0 ? 0 : need - 1;
    Log::Warning("BulletSpawnLevelController: stored spawn count " + std::to_string(currentSpawnedCount) +
                 " is outside 0 to " + std::to_string(need - 1) + "; using " + std::to_string(fixed));
    currentSpawnedCount = fixed;
    PlayerPrefs::SetInt(kCountKey, fixed);
  }
  UpdateFillBar();
  ShowOnlyIcon(GetCurrentSpawnProfile().spawnLevel);
  // The bar first appears at the first step-up.
  if (currentSpawnStep == 0) ShowBar(false);
}

BulletSpawnLevelController::BulletSpawnProfile BulletSpawnLevelController::GetCurrentSpawnProfile() const {
  if (currentSpawnStep < 0 || currentSpawnStep > LastStep()) return {};
  return bulletSpawnSteps[static_cast<size_t>(currentSpawnStep)];
}

void BulletSpawnLevelController::BulletSpawned() {
  if (currentSpawnStep < LastStep()) {
    currentSpawnedCount += 1;
    if (currentSpawnedCount >= GetCurrentSpawnProfile().neededForStepUp) StepUp();
    PlayerPrefs::SetInt(kCountKey, currentSpawnedCount);
  }
  UpdateFillBar();
}

void BulletSpawnLevelController::StepUp() {
  if (currentSpawnStep >= LastStep()) return;  // no step beyond the last
  ShowBar(true);
  const int32_t oldLevel = GetCurrentSpawnProfile().spawnLevel;
  currentSpawnStep += 1;
  currentSpawnedCount = 0;
  PlayerPrefs::SetInt(kStepKey, currentSpawnStep);
  const int32_t newLevel = GetCurrentSpawnProfile().spawnLevel;
  if (newLevel > oldLevel) {
    if (GridMerge* board = GridMerge::I()) board->UpgradeMinLevels(newLevel);
    ShowOnlyIcon(newLevel);
  }
  if (tierUpAnimation) {
    tierUpAnimation->SetActive(false);
    tierUpAnimation->SetActive(true);
    Ref<GameObject> animation = tierUpAnimation;
    if (UtilityRoutines* host = UtilityRoutines::I())
      host->DelayedCall(1.f, [animation] {
        if (animation) animation->SetActive(false);
      });
  }
}

void BulletSpawnLevelController::UpdateFillBar() {
  if (currentSpawnStep >= LastStep()) {
    ShowBar(false);
    return;
  }
  const int32_t needed = GetCurrentSpawnProfile().neededForStepUp;
  if (stepRatioText) stepRatioText->SetText(std::to_string(currentSpawnedCount) + " / " + std::to_string(needed));
  // A step that needs no arrows reads as full rather than dividing by zero.
  if (imageFill)
    imageFill->SetFillAmount(needed > 0 ? static_cast<float>(currentSpawnedCount) / static_cast<float>(needed) : 1.f);
}

void BulletSpawnLevelController::OnGameStart() { ShowBar(false); }

void BulletSpawnLevelController::ShowBar(bool on) {
  if (!imageFill) return;
  if (Transform* parent = imageFill->transform()->parent()) parent->gameObject()->SetActive(on);
}

void BulletSpawnLevelController::ShowOnlyIcon(int32_t tier) {
  for (size_t i = 0; i < tierIcons.size(); ++i)
    if (tierIcons[i]) tierIcons[i]->SetActive(static_cast<int32_t>(i) == tier);
}

}  // namespace quiver
