#pragma once
// One hand on the bow: blends its animator's "holdBlend" between released (0) and holding (1) at
// a pace tied to its bow's cooldown, and goes straight back to holding after every release.
#include "engine/anim/Animator.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace quiver {

class PlayerGun;

class ArrowHoldingHand : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;
  float startHoldingMlp = 0.05f;                          // x the cooldown, seconds to holding
  engine::Vector2 minMaxStartHoldingDuration{0.04f, 0.6f};
  float releaseMlp = 0.1f;                                // x the cooldown, seconds to released
  engine::Vector2 minMaxReleaseDuration{0.04f, 1.f};
  engine::AnimationCurve holdBlendSetCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::Ref<PlayerGun> gun;  // the bow above the hand, found at creation
  float lastSetBlend = 0.f;

  void ArrowsSpawned();
  void Shoot();
  void SetHoldBlend(float to);
  // Seconds a blend to holding (or to released) takes at the bow's current cooldown.
  float BlendDuration(bool toHolding) const;

 protected:
  void Awake() override;

 private:
  void StartBlend(float to, bool thenHold);
  static engine::Routine Blend(engine::Ref<ArrowHoldingHand> self, float from, float to, bool thenHold);
  engine::RoutineHandle blend_;
};

}  // namespace quiver
