/*
 * Each frame the goal reuses the object's own x and y, so damping changes z alone; dampVelocity
 * carries the speed between frames.
 */
#include "game/themes/ThemeGroundFollower.h"

#include "engine/time/Time.h"

using namespace engine;

namespace quiver {

void ThemeGroundFollower::Update() {
  Transform* target = followTarget.get();
  if (!target) return;
  const Vector3 position = transform()->position();
  const Vector3 goal(position.x, position.y, target->position().z);
  transform()->SetPosition(Vector3::SmoothDamp(position, goal, dampVelocity, smoothDampTime, Time::deltaTime()));
}

}  // namespace quiver
