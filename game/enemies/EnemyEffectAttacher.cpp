/*
 * Shows and hides one enemy's status effects. Fire and frost each keep a counter of pending hide
 * steps, so overlapping hits prolong the particle; the lightning parts simply follow the caller.
 */
#include "game/enemies/EnemyEffectAttacher.h"

#include "engine/scene/Transform.h"
#include "game/enemies/EnemyDelayedCall.h"

namespace quiver {

void EnemyEffectAttacher::TriggerFireParticle() {
  if (disableFireParticle) return;
  if (fireEffectParticle) fireEffectParticle->SetActive(true);
  // Counted before scheduling, because EnemyDelayedCall runs the step at once when there is no
  // host.
  ++fireCounter;
  EnemyDelayedCall(this, fireEffectPeriod, [this] {
    // Hits at 0 s and 0.6 s with a 1 s period: the step at 1 s leaves 1, the one at 1.6 s reaches
    // 0 and hides.
    if (--fireCounter <= 0 && fireEffectParticle) fireEffectParticle->SetActive(false);
  });
}

void EnemyEffectAttacher::TriggerFreezeParticle() {
  if (disableFrostParticle) return;
  if (frostEffectParticle) frostEffectParticle->SetActive(true);
  ++frostCounter;
  EnemyDelayedCall(this, frostEffectPeriod, [this] {
    if (--frostCounter <= 0 && frostEffectParticle) frostEffectParticle->SetActive(false);
  });
}

void EnemyEffectAttacher::ToggleLightningFillBar(bool newState) {
  if (hideLightningBar || !lightningFill) return;
  if (engine::Transform* bar = lightningFill->transform()->parent()) bar->gameObject()->SetActive(newState);
}

void EnemyEffectAttacher::FillLightning(float amount) {
  if (lightningFill) lightningFill->SetFillAmount(amount);
}

void EnemyEffectAttacher::ToggleLightningStunParticle(bool newState) {
  if (lightningStunParticle) lightningStunParticle->SetActive(newState);
}

}  // namespace quiver
