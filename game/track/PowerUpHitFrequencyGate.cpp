/*
 * Hits drain an integer health and Update refills it; both end in CheckSituation, which redraws
 * the bar and calls StepUp at zero. StepUp starts the next, larger bar and moves nextStep on.
 * Grant later reads nextStep to find the power-up to hand out.
 */
#include "game/track/PowerUpHitFrequencyGate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/runner/BulletInMagazine.h"

namespace quiver {

void PowerUpHitFrequencyGate::Start() {
  currentHealth = startHealth;
  UpdateFill();
  PowerUpHitMultipleShootGate::Start();
}

void PowerUpHitFrequencyGate::Update() {
  if (!restorating) return;
  // The counter carries the fraction between frames, as only whole points reach the health: at 3
  // per second and 0.05 s frames it gains 0.15 a frame, so a point arrives on the seventh frame
  // (1.05) and 0.05 stays.
  restorationCounter += engine::Time::deltaTime() * restorationFrequency;
  const float whole = std::floor(restorationCounter);
  restorationCounter -= whole;
  currentHealth = static_cast<int32_t>(std::min<float>(static_cast<float>(currentHealth) + whole, static_cast<float>(startHealth)));
  CheckSituation();
}

void PowerUpHitFrequencyGate::UpdateFill() {
  UpdateFill(startHealth > 0 ? 1.f - (restorationCounter + static_cast<float>(currentHealth)) / static_cast<float>(startHealth)
                             : 1.f);
}

void PowerUpHitFrequencyGate::UpdateFill(float amount) {
  // At full health the counter's fraction still counts, so the amount can dip below zero (1 - 20.5
  // / 20 = -0.025).
  if (engine::Image* image = fillImg.get()) image->SetFillAmount(std::clamp(amount, 0.f, 1.f));
}

void PowerUpHitFrequencyGate::AfterHitEffects(const std::shared_ptr<BulletInMagazine>& bullet) {
  if (completedLevels) return;
  const int32_t damage = upByCount || !bullet ? 1 : bullet->GetIntDamage();
  // Surplus damage is not carried over, because StepUp refills the bar whole: 5 damage on 3 health
  // gains one level and the other 2 are lost.
  currentHealth = std::max(currentHealth - damage, 0);
  CheckSituation();
}

void PowerUpHitFrequencyGate::CheckSituation() {
  UpdateFill();
  if (currentHealth <= 0) StepUp();
}

void PowerUpHitFrequencyGate::StepUp() {
  if (engine::GameObject* p = particleParentOnLevelUp.get()) {
    p->SetActive(false);
    p->SetActive(true);
  }
  // With levelCount 4 the fourth step-up shows the last level and leaves nextStep at 5; emptying
  // that bar too ends here, after which neither regeneration nor hits change the health.
  if (nextStep > levelCount) {
    restorating = false;
    completedLevels = true;
    UpdateFill(1.f);
    return;
  }
  auto label = [](const engine::Ref<engine::Text>& text, int value) {
    if (!text) return;
    text->SetText(std::to_string(value));
    engine::Tweens::PunchScale(text->transform(), engine::Vector3::one() * 0.006f, 0.1f, 10, 1.f);
  };
  // nextStep still has its old value down to the increment at the end: on the first step-up it is
  // 1, so the labels read 2 and 3, image 0 gives way to image 1 and startHealth goes from 20 to
  // 22.
  label(currentLevelText, nextStep + 1);
  label(nextLevelText, nextStep + 2);
  startHealth += healthUpPerStep;
  currentHealth = startHealth;
  const size_t shown = static_cast<size_t>(nextStep);
  if (shown - 1 < levelImages.size() && levelImages[shown - 1]) levelImages[shown - 1]->SetActive(false);
  if (shown < levelImages.size() && levelImages[shown]) {
    levelImages[shown]->SetActive(true);
    engine::Tweens::PunchScale(levelImages[shown]->transform(), engine::Vector3::one() * 0.0015f, 0.1f, 10, 1.f);
  }
  if (AsymmetricalBump* bump = hitBump.get()) bump->Activate();
  restorationFrequency += restorationSpeedUpPerStep;
  CheckSituation();
  ++nextStep;
}

void PowerUpHitFrequencyGate::Grant() {
  ShowBowEffect();
  // nextStep runs one ahead of the level index, so a gate whose bar was never emptied (nextStep 1)
  // grants entry 0.
  const size_t at = static_cast<size_t>(std::max(nextStep - 1, 0));
  if (at < levelImages.size() && levelImages[at])
    if (PowerUpSingle* single = levelImages[at]->GetComponentInChildren<PowerUpSingle>(true)) single->GetCollected();
}

}  // namespace quiver
