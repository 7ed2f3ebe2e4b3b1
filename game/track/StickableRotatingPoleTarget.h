#pragma once
// A plate that turns with a rotating pole: open on one side of the pole's axis, closed on the other.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"

namespace quiver {

class StickableRotatingPole;

class StickableRotatingPoleTarget : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> targetT;
  engine::Vector3 closedLocalEuler;
  float poleOffset = 0.3f;
  engine::Ref<engine::GameObject> hitParticle;
  bool IsOpen = true;
  engine::Ref<StickableRotatingPole> pole;
  engine::Quaternion closedRotation;
  engine::Quaternion openRotation;
  float openCloseDuration = 0.6f;

  void Init(StickableRotatingPole* owner);
  void FastUpdate();
  void RotationUpdated();

 private:
  float SideDistance() const;
  engine::Routine Move(bool open);
  engine::RoutineHandle changeRoutine_;
};

}  // namespace quiver
