/*
 * Mixes one pose into another in place, positions linearly and rotations by slerp; a pose of a
 * different size leaves this one unchanged.
 */
#include "engine/anim/SkeletonPose.h"

#include <algorithm>

namespace engine {

void SkeletonPose::BlendTowards(const SkeletonPose& other, float weight) {
  if (other.bones.size() != bones.size()) return;
  const float w = std::clamp(weight, 0.f, 1.f);
  if (w <= 0.f) return;
  for (size_t i = 0; i < bones.size(); ++i) {
    bones[i].position = Vector3::LerpUnclamped(bones[i].position, other.bones[i].position, w);
    bones[i].rotation = Quaternion::Slerp(bones[i].rotation, other.bones[i].rotation, w);
  }
}

}  // namespace engine
