#pragma once
// What the power-ups and gates change on the run's bows. The bow line-up, its bows and the arrow
// count live with the runner; until they carry these members the runner (or a test) registers an
// implementation here, and the power-ups reach the bows only through it.
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class PowerUpLineUp {
 public:
  virtual ~PowerUpLineUp() = default;

  // The registered line-up, or none (then the power-ups change no bow). The owner clears it
  // before it goes away.
  inline static PowerUpLineUp* Current = nullptr;

  // Slots of the line-up, first the main bow; a slot may be empty (destroyed bow).
  virtual int BowCount() const = 0;
  virtual bool HasBow(int bow) const = 0;
  // Adds `amount` to the bow's fire-rate level (the bow clamps it to 0..1).
  virtual void FireRateCollect(int bow, float amount) = 0;
  virtual void BumpPowerUpCollect(int bow) = 0;  // the bow's powerUpCollectBump
  virtual void BumpFireRateCollect(int bow) = 0;  // the bow's fireRateCollectBump
  virtual void SetArrowCount(int count) = 0;      // arrows per shot
  // Rebuilds the line-up with `count` bows of tier `index` (-1: the current tier), no spawn effect.
  virtual void MultipleGuns(int count, int index) = 0;
  // The bow tier up by one, unless it is the top one.
  virtual void Increment(bool protectFirerate) = 0;
  // The line-up's bow tier, and whether it (or a tier) is the top one.
  virtual int CurrentBowTier() const { return 0; }
  virtual bool HasMaxGun() const { return false; }
  virtual bool IsMaxGun(int) const { return false; }

  // Collect-effect bookkeeping shared by every collect.
  engine::Ref<engine::Transform> particleHolder;  // where collect effects appear, and their parent
  engine::Ref<engine::GameObject> go;              // the current collect effect
  engine::Ref<engine::GameObject> lastGunParticle;  // the current fire-rate effect
  float stackLastParticleDur = 0.8f;               // seconds within which fire-rate effects stack
  float lastParticleTime = -std::numeric_limits<float>::infinity();  // scaled seconds
  bool isLastParticlePositive = false;
};

}  // namespace quiver
