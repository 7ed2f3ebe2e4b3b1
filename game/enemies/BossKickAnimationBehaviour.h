#pragma once
// The one-shot kick shown with the boss push-back.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class BossKickAnimationBehaviour : public engine::Behaviour {
 public:
  inline static engine::Ref<BossKickAnimationBehaviour> Instance;  // the last created

  engine::Ref<engine::GameObject> kickObject;
  bool used = false;

  // The first call shows the kick object; later calls do nothing.
  void Kick() {
    if (used) return;
    used = true;
    if (kickObject) kickObject->SetActive(true);
  }

 protected:
  void Awake() override { Instance = engine::Ref<BossKickAnimationBehaviour>(this); }
};

}  // namespace quiver
