#pragma once
// Developer tool on a puppet limb: a hit lowers and then restores its muscle's pin and muscle
// weights, pushes it, and passes part of the hit to related limbs (which must not form a cycle:
// a hit already passing through a limb stops there).
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/enemies/EnemyLimbEffectProps.h"
#include "game/enemies/EnemyTest.h"

namespace quiver {

class EnemyLimbTest : public engine::Behaviour {
 public:
  int32_t muscleIndex = 0;
  std::vector<EnemyLimbEffectProps> limbEffectProps;
  engine::Ref<EnemyTest> enemy;
  float targetPinWeight = 1.f;
  float targetMuscleWeight = 1.f;
  engine::RoutineHandle pinRoutine, weightRoutine;

  void Hit(engine::Vector3 dir);
  void HitSame(engine::Vector3 dir, float pinMlp, float muscleWeightMlp, float forceMlp);
  void HitTowardsUp(engine::Vector3 dir, float pinMlp, float muscleWeightMlp, float forceMlp);
  void HitTowardsDown(engine::Vector3 dir, float pinMlp, float muscleWeightMlp, float forceMlp);

 protected:
  void Start() override;

 private:
  engine::Muscle* MyMuscle() const;
  // The hit on this limb, then passed on to the relations set in `pass` (Same, Up, Down).
  void HitWith(engine::Vector3 dir, float pinMlp, float muscleWeightMlp, float forceMlp, const bool pass[3]);
  engine::Routine WeightRoutine(bool pin);
  engine::Routine PushRoutine(engine::Vector3 dir, float forceMlp);
  bool passing_ = false;
};

}  // namespace quiver
