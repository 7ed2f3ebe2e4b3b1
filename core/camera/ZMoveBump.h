#pragma once
// The bow's recoil: a bump of the local depth out to `lastLocalZ` and back, stepped with the
// physics, at most once per `cooldown`.
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/TweenRef.h"

namespace quiver {

class ZMoveBump : public engine::Behaviour {
 public:
  float moveFirstDur = 0.3f;  // seconds
  engine::AnimationCurve moveFirstCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  float lastLocalZ = 1.1f;  // the absolute local depth bumped to
  float moveLastDur = 0.3f;
  engine::AnimationCurve moveLastCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  float firstLocalZ = 0.f;  // the local depth at creation
  engine::TweenRef bumpTween;
  float cooldown = 0.2f;  // scaled seconds
  bool canBump = true;

  void DoZBump();

 protected:
  void Awake() override;
};

}  // namespace quiver
