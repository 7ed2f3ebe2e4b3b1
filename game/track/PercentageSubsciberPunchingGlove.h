/*
 * Declares a pole subscriber whose end poses are measured once in Start, in world space for the
 * glove and local scale for the spring. Moving the pole or the markers afterwards does not change
 * the recorded compression.
 */
#pragma once
// The punching glove on a rotating pole: its spring compresses as the pole turns, and at a full
// turn the glove punches out once.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "game/track/IPercentageSubscriber.h"
#include "game/track/PunchingGlove.h"

namespace quiver {

class StickableRotatingPole;

class PercentageSubsciberPunchingGlove : public engine::Behaviour, public IPercentageSubscriber {
 public:
  engine::Ref<PunchingGlove> punchingGlove;
  engine::Ref<StickableRotatingPole> pole;
  engine::Ref<engine::Transform> springTransform;
  engine::Ref<engine::Transform> poleTransform;
  engine::Ref<engine::Transform> maxCompressedPosition;
  // Read when the punch begins, not in Start; if unset, the glove stays where it was compressed.
  engine::Ref<engine::Transform> releaseTargetPosition;
  float releaseDuration = 1.f;
  engine::AnimationCurve releaseAnimationCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::Vector3 initialGlovePosition;
  engine::Vector3 compressedGlovePosition;
  engine::Vector3 initialSpringScale = engine::Vector3::one();
  engine::Vector3 compressedSpringScale = engine::Vector3::one();
  // Set at a full turn and not cleared by this class, which is what limits the glove to one punch.
  bool isReleasing = false;

  void UpdateSubscriber(float percentage) override;

 protected:
  void Start() override;

 private:
  engine::Transform* Glove() const;
  engine::Routine Release();
  engine::RoutineHandle releaseRoutine_;
};

}  // namespace quiver
