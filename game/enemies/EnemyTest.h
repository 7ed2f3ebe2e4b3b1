/*
 * Holds the tuning numbers of a limb hit: a push, plus a dip of the pin and a dip of the weight,
 * each dip with a reduction, a stay and a recovery time. The class declares no methods, so the
 * fields are plain data with defaults.
 */
#pragma once
// Developer tool: the tuning of a puppet's limb tests (see EnemyLimbTest).
#include "engine/math/AnimationCurve.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/Puppet.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class EnemyTest : public engine::Behaviour {
 public:
  engine::Ref<engine::Puppet> puppet;
  engine::Ref<engine::Rigidbody> charRb, hipsRb;  // held, not used
  float oneHitForce = 20.f;
  engine::ForceMode oneHitForceMode = engine::ForceMode::Force;
  float oneHitForceDuration = 0.5f;
  float oneHitForceUpwards = 0.3f;
  // The default line from (0, 0) to (1, 1) gives back its input, so 0.25 yields 0.25.
  engine::AnimationCurve oneHitForceCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  float oneHitPinReduction = 0.5f;
  // Run one after the other, these defaults last 0.5 + 0.1 + 0.5 = 1.1.
  float oneHitPinReductionDuration = 0.5f, oneHitPinStayDuration = 0.1f, oneHitPinRecoverDuration = 0.5f;
  engine::AnimationCurve oneHitPinReductionCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::AnimationCurve oneHitPinRecoverCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  float oneHitWeightReduction = 0.5f;
  float oneHitWeightReductionDuration = 0.5f, oneHitWeightStayDuration = 0.1f, oneHitWeightRecoverDuration = 0.5f;
  engine::AnimationCurve oneHitWeightReductionCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::AnimationCurve oneHitWeightRecoverCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
};

}  // namespace quiver
