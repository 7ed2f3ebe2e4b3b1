#include "game/runner/PetFollower.h"

#include "engine/time/Time.h"

using namespace engine;

namespace quiver {

void PetFollower::Start() {
  Transform* parent = transform()->parent();
  if (!parent) return;  // nothing to trail: it stays where it was placed
  followTarget = Ref<Transform>(parent);
  followOffset = transform()->position() - parent->position();
  transform()->SetParent(nullptr, true);
}

void PetFollower::Update() {
  if (!followTarget) return;  // the target went: the pet stays where it is
  const Vector3 goal = followTarget->position() + followOffset;
  transform()->SetPosition(Vector3::SmoothDamp(transform()->position(), goal, dampVel, followLatency, Time::deltaTime()));
}

}  // namespace quiver
