#pragma once
// A pose of a skeleton: one local position and rotation per bone, in the skeleton's bone order.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct BonePose {
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
};

struct SkeletonPose {
  std::vector<BonePose> bones;

  size_t size() const { return bones.size(); }
  // Blends `other` into this pose by `weight` (0: this pose, 1: other); sizes must match.
  void BlendTowards(const SkeletonPose& other, float weight);
};

}  // namespace engine
