#pragma once
// One enemy's status-effect particles and its lightning bar.
#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace quiver {

class EnemyEffectAttacher : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> lightningFill;  // the bar's fill; its parent object is the bar
  bool hideLightningBar = false;             // never show the bar
  engine::Ref<engine::GameObject> lightningStunParticle;
  engine::Ref<engine::GameObject> fireEffectParticle;
  float fireEffectPeriod = 1.f;  // seconds one fire hit keeps the particle shown
  bool disableFireParticle = false;
  engine::Ref<engine::GameObject> frostEffectParticle;
  float frostEffectPeriod = 1.f;  // seconds one ice hit keeps the particle shown
  bool disableFrostParticle = false;

  int32_t fireCounter = 0;   // fire hits whose period still runs
  int32_t frostCounter = 0;  // ice hits whose period still runs

  // Shows the particle until one period has passed since the latest hit.
  void TriggerFireParticle();
  void TriggerFreezeParticle();
  // Shows or hides the bar (the fill's parent) unless hideLightningBar.
  void ToggleLightningFillBar(bool newState);
  void FillLightning(float amount);
  void ToggleLightningStunParticle(bool newState);
};

}  // namespace quiver
