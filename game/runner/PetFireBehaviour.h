#pragma once
// Fires the pet's own arrows straight ahead while the screen is touched in the run: ordinary
// flying arrows from the shared pool, with visuals from the pet's own pool.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/runner/BulletInMagazine.h"

namespace quiver {

class BulletMergeVisual;

class PetFireBehaviour : public engine::Behaviour {
 public:
  inline static engine::Ref<PetFireBehaviour> Instance;

  float basePetFrequency = 1.f;  // shots a second
  float petFirePeriod = 1.f;
  float fireCounter = 0.f;
  bool isFiring = false;
  float projectileSpeed = 8.f;
  engine::Vector3 projectileSpawnReference{0.f, 0.5f, 2.f};
  int32_t poolSize = 50;
  bool useMaxArrowTier = false;
  std::shared_ptr<BulletInMagazine> bulletTemplate;
  std::vector<engine::Ref<BulletMergeVisual>> bulletVisualPool;
  std::string visualTemplate;  // the arrow-visual template of the tier the pet shows
  int32_t shots = 0;           // arrows fired so far

  void StopFire() { isFiring = false; }
  void Fire();
  void ReturnVisual(BulletMergeVisual* visual);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  BulletMergeVisual* TakeVisual();
  void Grow(int count);
};

}  // namespace quiver
