/*
 * Plays out a hit on one limb and spreads it to related ones. The four hit methods differ in
 * strength and in which relations they let through, and all meet in HitWith. That lowers the
 * stored targets, restarts the two weight routines, adds a push routine and then calls the related
 * limbs. Durations, curves and forces come from the EnemyTest that the limbs share.
 */
#include "game/enemies/EnemyLimbTest.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

using namespace engine;

namespace quiver {

void EnemyLimbTest::Start() {
  if (!enemy) enemy = Ref<EnemyTest>(GetComponentInParent<EnemyTest>(true));
  // The targets start from the muscle's own weights, so the first hit is subtracted from those.
  if (Muscle* m = MyMuscle()) {
    targetPinWeight = Mathf::Clamp01(m->pinWeight);
    targetMuscleWeight = Mathf::Clamp01(m->muscleWeight);
  }
}

// Looks the muscle up afresh at each call, so routines that wait between frames keep no pointer
// into the muscle array. Callers must handle null.
Muscle* EnemyLimbTest::MyMuscle() const {
  if (!enemy || !enemy->puppet || !enemy->puppet->IsValidMuscle(muscleIndex)) return nullptr;
  return &enemy->puppet->muscles[static_cast<size_t>(muscleIndex)];
}

void EnemyLimbTest::Hit(Vector3 dir) {
  const bool pass[3] = {true, true, true};
  HitWith(dir, 1.f, 1.f, 1.f, pass);
}
void EnemyLimbTest::HitSame(Vector3 dir, float p, float w, float f) {
  // The array is indexed by RelationLevel: Same, Up, Down. A limb reached sideways does not pass
  // the hit sideways again.
  const bool pass[3] = {false, true, true};
  HitWith(dir, p, w, f, pass);
}
void EnemyLimbTest::HitTowardsUp(Vector3 dir, float p, float w, float f) {
  // A hit travelling up never turns back down; HitTowardsDown mirrors this.
  const bool pass[3] = {true, true, false};
  HitWith(dir, p, w, f, pass);
}
void EnemyLimbTest::HitTowardsDown(Vector3 dir, float p, float w, float f) {
  const bool pass[3] = {true, false, true};
  HitWith(dir, p, w, f, pass);
}

void EnemyLimbTest::HitWith(Vector3 dir, float pinMlp, float muscleWeightMlp, float forceMlp, const bool pass[3]) {
  if (!enemy || passing_) return;  // a relation loop ends at the limb it started from
  passing_ = true;
  const Ref<EnemyLimbTest> self(this);
  // Recovery does not raise the targets, so hits add up: with a reduction of 0.3 and a multiplier
  // of 0.5, a target of 1 falls to 0.85, then to 0.7.
  targetPinWeight = Mathf::Clamp01(targetPinWeight - enemy->oneHitPinReduction * pinMlp);
  targetMuscleWeight = Mathf::Clamp01(targetMuscleWeight - enemy->oneHitWeightReduction * muscleWeightMlp);
  // The running routine is stopped first, or two would write the same weight. Pushes are not
  // stopped and may overlap.
  StopRoutine(pinRoutine);
  pinRoutine = StartRoutine(WeightRoutine(true), "LimbTestPin");
  StopRoutine(weightRoutine);
  weightRoutine = StartRoutine(WeightRoutine(false), "LimbTestWeight");
  StartRoutine(PushRoutine(dir, forceMlp), "LimbTestPush");
  // Iterates over a copy, so a change to the list during a nested hit cannot break the loop.
  for (const EnemyLimbEffectProps& e : std::vector<EnemyLimbEffectProps>(limbEffectProps)) {
    if (!self) return;
    if (!e.limb || !pass[static_cast<int>(e.relation)]) continue;
    // Effects multiply along the chain: two links of 0.5 leave a quarter of the hit.
    const float p = e.pinWeightEffect * pinMlp, w = e.muscleWeightEffect * muscleWeightMlp, f = e.forceEffect * forceMlp;
    switch (e.relation) {
      case EnemyLimbEffectProps::RelationLevel::Same: e.limb->HitSame(dir, p, w, f); break;
      case EnemyLimbEffectProps::RelationLevel::Up: e.limb->HitTowardsUp(dir, p, w, f); break;
      case EnemyLimbEffectProps::RelationLevel::Down: e.limb->HitTowardsDown(dir, p, w, f); break;
    }
  }
  if (self) passing_ = false;
}

// Moves one weight from its current value to the target, holds it there, then raises it to 1. A
// duration of 0 skips its loop, so nothing divides by zero, and the plain assignment after each
// loop sets the exact end value.
Routine EnemyLimbTest::WeightRoutine(bool pin) {
  auto weight = [this, pin]() -> float* {
    Muscle* m = MyMuscle();
    return m ? (pin ? &m->pinWeight : &m->muscleWeight) : nullptr;
  };
  if (!enemy || !weight()) co_return;
  const EnemyTest& t = *enemy;
  const float target = pin ? targetPinWeight : targetMuscleWeight;
  const float fall = pin ? t.oneHitPinReductionDuration : t.oneHitWeightReductionDuration;
  const float stay = pin ? t.oneHitPinStayDuration : t.oneHitWeightStayDuration;
  const float rise = pin ? t.oneHitPinRecoverDuration : t.oneHitWeightRecoverDuration;
  const AnimationCurve& fallCurve = pin ? t.oneHitPinReductionCurve : t.oneHitWeightReductionCurve;
  const AnimationCurve& riseCurve = pin ? t.oneHitPinRecoverCurve : t.oneHitWeightRecoverCurve;
  const float from = *weight();
  for (float e = 0.f; e < fall; e += Time::deltaTime()) {
    if (float* w = weight()) *w = Mathf::Lerp(from, target, Mathf::Clamp01(fallCurve.Evaluate(e / fall)));
    co_await NextFrame{};
  }
  if (float* w = weight()) *w = target;
  co_await WaitForSeconds{stay};
  for (float e = 0.f; e < rise; e += Time::deltaTime()) {
    if (float* w = weight()) *w = Mathf::Lerp(target, 1.f, Mathf::Clamp01(riseCurve.Evaluate(e / rise)));
    co_await NextFrame{};
  }
  if (float* w = weight()) *w = 1.f;
}

Routine EnemyLimbTest::PushRoutine(Vector3 dir, float forceMlp) {
  if (!enemy) co_return;
  Vector3 d(dir.x, 0.f, dir.z);
  // Normalising again after the lift keeps the force the same size whatever the upward share; a
  // share of 1 tilts a horizontal push by 45 degrees.
  d = (d.normalized() + Vector3::up() * enemy->oneHitForceUpwards).normalized();
  const Vector3 start = d * (enemy->oneHitForce * forceMlp);
  for (float e = 0.f; enemy && e <= enemy->oneHitForceDuration; e += Time::fixedDeltaTime()) {
    Muscle* m = MyMuscle();
    if (!m || !m->rigidbody) co_return;
    const float duration = enemy->oneHitForceDuration;
    const float k = duration > 0.f ? Mathf::Clamp01(enemy->oneHitForceCurve.Evaluate(e / duration)) : 1.f;
    // The curve tells how much of the force is gone: 0.25 leaves three quarters.
    m->rigidbody->AddForce(Vector3::Lerp(start, Vector3::zero(), k), enemy->oneHitForceMode);
    co_await WaitForFixedUpdate{};
  }
}

}  // namespace quiver
