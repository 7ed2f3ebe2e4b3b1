#pragma once
// Keys that turn a follower away from the spline's own rotation over a range of its path: to a
// fixed extra rotation, or to look at a target transform. Each key is blended in by `blend`
// (0 keeps the rotation so far, 1 takes the key's rotation), in key order.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineSample.h"

namespace engine {

struct RotationKey {
  double start = 0.0;  // the user's clip percent where the key begins to apply
  double end = 1.0;    // and where it stops (inclusive)
  Vector3 rotation;    // Euler degrees on top of the spline rotation, when not looking at a target
  Ref<Transform> target;
  bool useLookTarget = false;  // look at `target` (ignored while the target is missing)
  float blend = 1.f;           // 0..1
};

struct RotationModifier {
  bool enabled = true;
  std::vector<RotationKey> keys;

  // `rotation` is the spline rotation at `position` (the object's final position) for a user at
  // `clipPercent`; `up` is the sample's up, used for looking at a target.
  Quaternion Apply(Quaternion rotation, Vector3 position, Vector3 up, double clipPercent) const {
    if (!enabled) return rotation;
    const Quaternion base = rotation;
    for (const RotationKey& key : keys) {
      if (clipPercent < key.start || clipPercent > key.end) continue;
      Quaternion keyRotation = base * Quaternion::Euler(key.rotation);
      if (key.useLookTarget) {
        Transform* target = key.target.get();
        if (!target) continue;
        const Vector3 toTarget = target->position() - position;
        if (toTarget.sqrMagnitude() < 1e-10f) continue;
        keyRotation = Quaternion::LookRotation(toTarget, up);
      }
      rotation = Quaternion::Slerp(rotation, keyRotation, key.blend);
    }
    return rotation;
  }
};

}  // namespace engine
