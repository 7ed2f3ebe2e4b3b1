/*
 * Counts a step's health down and mirrors it in a fill image. Init has to run before the first
 * hit, because currentHealth starts at 0 and even a hit of 1 would complete the step at once.
 */
#pragma once
// One step of a filler gate: filled by hits in turn; completed once its health is gone.
#include <cstdint>
#include <functional>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/track/PowerUpSingle.h"

namespace quiver {

struct PowerUpFillStep {
  int32_t startHealth = 1;
  engine::Ref<PowerUpSingle> powerUp;
  engine::Ref<engine::Image> fillImg;  // 1 - currentHealth / startHealth
  int32_t currentHealth = 0;
  std::function<void()> onStepCompleted;
  std::function<void()> onStepCompletedEvent;

  bool IsDead() const { return isDead; }
  void Init() {
    currentHealth = startHealth;
    isDead = false;
    if (engine::Image* image = fillImg.get()) image->SetFillAmount(0.f);
  }
  void UpdateFill() {
    // With startHealth 4 and 1 left the fill is 1 - 1/4 = 0.75. A startHealth of 0 or less shows
    // full instead of dividing by it.
    if (engine::Image* image = fillImg.get())
      image->SetFillAmount(startHealth > 0 ? 1.f - static_cast<float>(currentHealth) / static_cast<float>(startHealth) : 1.f);
  }
  void GetDamaged(int32_t dmg) {
    if (isDead) return;
    currentHealth -= dmg;
    if (currentHealth <= 0) {
      // Set before the callbacks, so a hit they cause returns early and completion is not raised
      // twice.
      isDead = true;
      currentHealth = 0;
      if (onStepCompleted) onStepCompleted();
      if (onStepCompletedEvent) onStepCompletedEvent();
    }
    UpdateFill();
  }

  bool isDead = false;
};

}  // namespace quiver
