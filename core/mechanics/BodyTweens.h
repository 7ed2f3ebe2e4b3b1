#pragma once
// A rigid-body rotation tween that reads its Euler end value by a rotate mode, as the transform
// rotation tweens do (the engine's rigid-body tweens take a quaternion end only). Driven through
// MoveRotation once per physics step; bound to the body, it dies with it.
#include "engine/math/Vector3.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TweenRef.h"

namespace engine {
class Rigidbody;
}

namespace quiver {

// Empty (with the tween library's log line) when there is no body or no engine.
engine::TweenRef BodyRotate(engine::Rigidbody* body, engine::Vector3 endEuler, float duration, engine::RotateMode mode);

}  // namespace quiver
