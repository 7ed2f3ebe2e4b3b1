#pragma once
// Named bones in a hierarchy, with their rest poses, loaded from content:
//   { "bones": [ { "name": "hips", "position": [0, 1, 0] },
//                { "name": "spine", "parent": "hips", "position": [0, 0.2, 0], "rotation": [0, 0, 0] } ] }
// Positions are local to the parent (to the skeleton's root for a bone without one); rotations are
// Euler degrees. A parent must come before its children: a bone naming an unknown or later parent,
// or repeating a name, is logged and left out.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/SkeletonPose.h"

namespace engine {

struct Bone {
  std::string name;
  int parent = -1;  // index of the parent bone, -1 for a root bone
  BonePose rest;
};

class Skeleton {
 public:
  // The content asset `name` ("enemies/rigs/humanoid"); a missing or empty asset is one log line
  // and a skeleton without bones. Cached by name for the process.
  static std::shared_ptr<const Skeleton> Load(std::string_view name);
  static std::shared_ptr<Skeleton> FromJson(std::string_view name, const nlohmann::json& json);

  const std::string& name() const { return name_; }
  int boneCount() const { return static_cast<int>(bones_.size()); }
  const Bone& bone(int index) const { return bones_.at(static_cast<size_t>(index)); }
  const std::vector<Bone>& bones() const { return bones_; }
  // -1 when no bone has the name.
  int FindBone(std::string_view boneName) const;
  // Whether `bone` is `ancestor` or hangs below it.
  bool IsInSubtree(int bone, int ancestor) const;

  SkeletonPose RestPose() const;
  // Poses relative to the skeleton's root from local poses (parents come first, so one pass).
  void ToRootSpace(const SkeletonPose& local, std::vector<BonePose>& out) const;

  // Adds a bone (tools and tests); false when the name repeats or the parent is not yet there.
  bool AddBone(std::string boneName, int parent, BonePose rest);

 private:
  std::string name_;
  std::vector<Bone> bones_;
  std::unordered_map<std::string, int> index_;
};

}  // namespace engine
