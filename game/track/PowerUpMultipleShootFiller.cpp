/*
 * Spends hits on the fill steps in list order and, on passing, collects the power-up of the
 * furthest completed step.
 */
#include "game/track/PowerUpMultipleShootFiller.h"

#include "core/sound/SoundModule.h"
#include "engine/scene/GameObject.h"

namespace quiver {

void PowerUpMultipleShootFiller::Start() {
  for (PowerUpFillStep& step : fillSteps) step.Init();
  PowerUpHitMultipleShootGate::Start();
  for (engine::Component* c : gameObject()->GetComponents<engine::Component>())
    if (auto* t = dynamic_cast<ITriggerable*>(c)) {
      triggerableOnComplete = t;
      break;
    }
}

void PowerUpMultipleShootFiller::BeforeHitEffects(const std::shared_ptr<BulletInMagazine>&) {
  for (PowerUpFillStep& step : fillSteps)
    if (!step.IsDead()) {
      // A hit counts as 1 whatever the arrow's damage, and goes to one step only.
      step.GetDamaged(1);
      return;
    }
}

void PowerUpMultipleShootFiller::Grant() {
  PowerUpSingle* last = nullptr;
  // Later matches overwrite earlier ones; a completed step without a power-up leaves the previous
  // one standing.
  for (const PowerUpFillStep& step : fillSteps)
    if (step.IsDead() && step.powerUp) last = step.powerUp.get();
  if (last) last->GetCollected();
}

void PowerUpMultipleShootFiller::PlayPassSound() {
  if (SoundModule* sound = SoundModule::Instance.get()) sound->PlayClip(SoundModule::SoundPlayableType::GateCollect, 1.f);
}

}  // namespace quiver
