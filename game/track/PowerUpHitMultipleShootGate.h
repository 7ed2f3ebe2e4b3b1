#pragma once
// A power-up gate behind a blocker. While the blocker stands, arrows that hit the gate hit the
// blocker and running into the gate costs a loss (or a push-back) once; afterwards running through
// grants the gate's power-up once. The base of the other blocker-guarded gates.
#include <memory>
#include <vector>

#include "core/mechanics/AsymmetricalBump.h"
#include "core/modules/EffectModulesContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/common/IPlayerCollectable.h"
#include "game/track/GateBlocker.h"
#include "game/track/PowerUpHit.h"
#include "game/track/PowerUpSingle.h"

namespace quiver {

class PowerUpHitFireRateGate;

class PowerUpHitMultipleShootGate : public PowerUpHit, public IPlayerCollectable {
 public:
  std::vector<engine::Ref<engine::GameObject>> closedObjs;
  engine::Ref<PowerUpSingle> powerUp;
  std::vector<engine::Ref<PowerUpHitFireRateGate>> gatesToClose;
  std::vector<engine::Ref<PowerUpHitMultipleShootGate>> gatesToClose2;
  EffectModulesContainer onCollectModules;
  bool canCollect = true;
  engine::Ref<engine::GameObject> hitParticleHolder;
  float hitEffectCooldown = 0.3f;
  bool canHitEffect = true;
  engine::Ref<AsymmetricalBump> hitBump;
  engine::Ref<GateBlocker> blocker;

  bool Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos, engine::Vector3 normal) override;
  void GetCollected() override;
  bool IsBlockerActive() const { return blocker && !blocker->IsDead(); }
  void DisableCollect() override { canCollect = false; }

 protected:
  void Start() override;
  // The member's own part of a counted hit: before the hit effects, and after them.
  virtual void BeforeHitEffects(const std::shared_ptr<BulletInMagazine>&) {}
  virtual void AfterHitEffects(const std::shared_ptr<BulletInMagazine>&) {}
  // The member's grant on pass; the plain gate collects its power-up.
  virtual void Grant();
  // The filler alone passes without an activator and plays its own sound.
  virtual bool NeedsActivatorToPass() const { return true; }
  virtual void PlayPassSound() { PlayCollectSoundFromPool(); }
  // Returns the bow effect of the line-up and spawns the fire-rate one (frequency and bow gates).
  void ShowBowEffect();
};

}  // namespace quiver
