#pragma once
// The root of the limb boss: maps muscles to limbs and renderers, turns arrow contacts in the
// shooting phase into limb damage, and watches the puppet for cut-off muscles: vital joints (all
// gone: the boss dies) and legs (one: limp, both: crawl).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/puppet/Muscle.h"
#include "engine/puppet/MuscleCollision.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/enemies/MuscleIndexToRenderers.h"

namespace quiver {

class BulletInGame;
class EnemyBoss;
class EnemyBossLimb;

class EnemyBossLimbController : public engine::Behaviour {
 public:
  std::vector<MuscleIndexToRenderers> muscleToRends;
  engine::Ref<EnemyBoss> enemyChar;
  engine::Vector3 enemySpawnOffset;
  std::vector<engine::Ref<engine::ConfigurableJoint>> leftLeg;
  std::vector<engine::Ref<engine::ConfigurableJoint>> rightLeg;
  std::vector<engine::Ref<engine::ConfigurableJoint>> dieCondition;  // the vital joints
  bool leftLegRemoved = false, rightLegRemoved = false;
  int32_t disconnectLayerMask = ~0;
  std::unordered_map<int32_t, MuscleIndexToRenderers> limbToRenderers;
  std::vector<engine::Ref<engine::ConfigurableJoint>> aliveDieConditions;
  // Seconds within which further contacts of one arrow do no more damage.
  float arrowContactWindow = 0.3f;

  // The limb of a muscle, or null.
  EnemyBossLimb* LimbOf(int32_t muscleIndex) const;
  const MuscleIndexToRenderers* EntryOf(int32_t muscleIndex) const;
  // Developer entry: the limb of muscle i takes dmg.
  void Test(int32_t i, int32_t dmg);
  void OnMuscleCollision(const engine::MuscleCollision& collision);
  void OnMuscleCut(const engine::Muscle& muscle);

 protected:
  void Start() override;

 private:
  engine::Routine CrawlRamp();
  engine::RoutineHandle crawl_;
  struct RecentArrow {
    engine::Ref<BulletInGame> arrow;
    double time = 0.0;
  };
  std::vector<RecentArrow> recent_;
  bool started_ = false;
};

}  // namespace quiver
