#pragma once
// Keyframed bone motion, loaded from content:
//   { "length": 0.8, "loop": true,
//     "bones": { "thigh_l": { "rotation": [ { "t": 0, "v": [30, 0, 0] }, { "t": 0.4, "v": [-30, 0, 0] } ],
//                             "position": [ { "t": 0, "v": [0, 0, 0] } ] } } }
// Rotation keys are Euler degrees on top of the bone's rest rotation, position keys offsets added to
// its rest position; keys are linearly interpolated (rotations by slerp), a looping clip wraps from
// its last key to its first. Bones without a track keep their rest pose. Bad keys are logged and
// left out; a missing asset is one log line and an empty clip of 1 s.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/SkeletonPose.h"

namespace engine {

class Skeleton;

class AnimationClip {
 public:
  struct Key {
    float time = 0.f;
    Vector3 value;
  };
  struct Track {
    std::string bone;
    std::vector<Key> rotation;  // sorted by time
    std::vector<Key> position;
  };

  // Cached by name for the process.
  static std::shared_ptr<const AnimationClip> Load(std::string_view name);
  static std::shared_ptr<AnimationClip> FromJson(std::string_view name, const nlohmann::json& json);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<Track>& tracks() const { return tracks_; }

  // The pose at `time` seconds (wrapped for a looping clip, held at the ends otherwise), starting
  // from the skeleton's rest pose.
  void Sample(const Skeleton& skeleton, float time, SkeletonPose& pose) const;

 private:
  static Vector3 SampleKeys(const std::vector<Key>& keys, float time, float length, bool loop,
                            Quaternion* rotationOut);

  std::string name_;
  float length_ = 1.f;
  bool loop_ = true;
  std::vector<Track> tracks_;
};

}  // namespace engine
