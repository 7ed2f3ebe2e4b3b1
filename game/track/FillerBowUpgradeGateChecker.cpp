/*
 * Drives a row of bow icons from the line-up's bow tier. The run's start picks the first icon, or
 * removes the gate if the top bow is already held, and SetNewBowIndex follows later tier changes.
 * Trigger swaps the current icon for the next one as a preview and replays the filled effect.
 * Apart from Trigger, the public calls stop once removed_ is set.
 */
#include "game/track/FillerBowUpgradeGateChecker.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/common/GameStates.h"
#include "game/track/PowerUpLineUp.h"

namespace quiver {

// Hides every icon before showing one; an index outside the list, or an empty entry, leaves them
// all hidden.
void FillerBowUpgradeGateChecker::ShowOnly(int32_t index) {
  for (const auto& icon : bowIconImages)
    if (icon) icon->SetActive(false);
  if (index >= 0 && index < static_cast<int32_t>(bowIconImages.size()) && bowIconImages[static_cast<size_t>(index)])
    bowIconImages[static_cast<size_t>(index)]->SetActive(true);
}

void FillerBowUpgradeGateChecker::RemoveGate() {
  // The flag is set even when no gate object is assigned, and it is what the later calls test.
  removed_ = true;
  if (engine::GameObject* gate = gate2destroy.get()) engine::Object::Destroy(gate);
}

void FillerBowUpgradeGateChecker::Start() {
  if (GameStates* states = GameStates::I()) states->onRunnerStart.Add(this, [this] { OnRunnerStart(); });
}

void FillerBowUpgradeGateChecker::OnRunnerStart() {
  if (removed_) return;
  PowerUpLineUp* lineUp = PowerUpLineUp::Current;
  if (lineUp && lineUp->HasMaxGun()) {
    RemoveGate();
    return;
  }
  // Without a line-up the lowest tier, 0, is shown.
  currentGunIndex = lineUp ? lineUp->CurrentBowTier() : 0;
  ShowOnly(currentGunIndex);
}

void FillerBowUpgradeGateChecker::SetNewBowIndex(int32_t newIndex) {
  if (removed_) return;
  engine::Log::Info("FillerBowUpgradeGateChecker: bow index " + std::to_string(newIndex));
  PowerUpLineUp* lineUp = PowerUpLineUp::Current;
  if (lineUp && lineUp->IsMaxGun(newIndex)) {
    RemoveGate();
    return;
  }
  // During a run the shown tier only rises: with 3 on display, a report of 2 leaves 3 in place.
  if (newIndex > currentGunIndex) currentGunIndex = newIndex;
  ShowOnly(currentGunIndex);
}

void FillerBowUpgradeGateChecker::Trigger() {
  PowerUpLineUp* lineUp = PowerUpLineUp::Current;
  // The live tier is preferred over the remembered one, and currentGunIndex is not changed here:
  // at tier 2, icon 2 is hidden and icon 3 shown.
  const int32_t i = lineUp ? lineUp->CurrentBowTier() : currentGunIndex;
  if (engine::GameObject* particle = onFilledParticle.get()) {
    // Switching on an object that is already active would do nothing, so it goes off first to
    // start the effect again.
    particle->SetActive(false);
    particle->SetActive(true);
  }
  const int32_t count = static_cast<int32_t>(bowIconImages.size());
  if (i >= 0 && i < count && bowIconImages[static_cast<size_t>(i)]) bowIconImages[static_cast<size_t>(i)]->SetActive(false);
  // At the last icon there is no next one to show.
  if (i + 1 >= 0 && i + 1 < count && bowIconImages[static_cast<size_t>(i + 1)]) {
    engine::GameObject* next = bowIconImages[static_cast<size_t>(i + 1)].get();
    next->SetActive(true);
    engine::Tweens::PunchScale(next->transform(), engine::Vector3::one() * 0.01f, 0.1f, 10, 1.f);
  }
  if (engine::GameObject* icon = upgradeIcon.get()) icon->SetActive(true);
}

}  // namespace quiver
