#pragma once
// Halts the player in front of a rotating pole until the pole is full.
#include "engine/scene/Behaviour.h"
#include <functional>

#include "engine/scene/Event.h"

namespace quiver {

class PoleTutorialSpeedTrigger : public engine::Behaviour {
 public:
  int targetLayerMask = 0;
  bool didActivate = false;
  float beforeSpeed = 0.f;
  // The pole (the track sits above the run): whether it is full, and its full event.
  std::function<bool()> poleFinished;
  engine::Event<>* poleOnFinish = nullptr;

  void OnTriggerEnter(engine::Collider* other) override;
  // The pole is full: the run goes on at the speed it had, unless the level has ended meanwhile.
  void OnFull();
};

}  // namespace quiver
