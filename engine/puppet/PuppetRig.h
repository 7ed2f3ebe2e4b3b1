#pragma once
// A puppet's rig from content: the skeleton (see Skeleton.h) whose bones may carry a "muscle":
//   { "name": "thigh_l", "parent": "hips", "position": [-0.1, 0, 0],
//     "muscle": { "group": "Leg", "shape": "capsule", "radius": 0.07, "height": 0.45,
//                 "direction": 1, "center": [0, -0.22, 0], "mass": 6, "limit": 70 } }
// "shape" is "capsule" (radius, height, direction 0/1/2 = x/y/z) or "box" ("size"); "limit" is the
// joint's swing and twist limit in degrees (0: locked, absent: 60). A bone without "muscle" has no
// body; a muscle's parent is the muscle of its nearest ancestor bone. Bad values are a log line and
// the defaults.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/Skeleton.h"
#include "engine/math/Vector3.h"
#include "engine/puppet/MuscleGroup.h"

namespace engine {

struct MuscleDef {
  int bone = -1;
  MuscleGroup group = MuscleGroup::Spine;
  bool box = false;
  float radius = 0.08f;
  float height = 0.3f;
  int direction = 1;
  Vector3 size{0.2f, 0.2f, 0.2f};
  Vector3 center;
  float mass = 3.f;
  float limit = 60.f;
};

struct PuppetRig {
  std::string name;
  std::shared_ptr<const Skeleton> skeleton;
  std::vector<MuscleDef> muscles;  // in bone order, so parents come first

  // Cached by name for the process; a missing asset is a log line and a rig without muscles.
  static std::shared_ptr<const PuppetRig> Load(std::string_view name);
  static std::shared_ptr<PuppetRig> FromJson(std::string_view name, const nlohmann::json& json);
};

}  // namespace engine
