/*
 * Maps the idle, press and shoot moments to animator state names that can be set per instance,
 * with one private helper filtering every request before it reaches the animator.
 */
#pragma once
// The bow's own animation states; every call does nothing without an animator.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class PlayerGunAnimation : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;
  std::string idleAnimState = "Idle";
  std::string startPressingAnimState = "StartPressing";
  std::string shootAnimState = "Shoot";
  bool animOnStartPress = false;

  void Idle() { Play(idleAnimState); }
  void StartPressing() {
    if (animOnStartPress) Play(startPressingAnimState);
  }
  void Shoot() { Play(shootAnimState); }
  void SetSpeed(float speed) {
    if (animator) animator->SetSpeed(speed);
  }

 protected:
  void Awake() override { Idle(); }

 private:
  // An empty name turns that one animation off while the others still play.
  void Play(const std::string& state) {
    if (animator && !state.empty()) animator->Play(state);
  }
};

}  // namespace quiver
