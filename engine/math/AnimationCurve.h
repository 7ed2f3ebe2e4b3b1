#pragma once
// A float curve over time: cubic Hermite segments between keys kept sorted by time, using the
// left key's out tangent and the right key's in tangent, each scaled by the segment's length.
#include <vector>

#include "engine/math/Keyframe.h"
#include "engine/math/WrapMode.h"

namespace engine {

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time; of keys sharing a time the first is kept.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

  // Value at time. No keys: 0; one key: its value. Outside the key range the wrap modes apply
  // (Clamp, Once, ClampForever, Default: the end key's value).
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }
  // Key by index; out of range gives a default key.
  Keyframe operator[](int index) const;

  // Adds a key with smooth tangents (the mean of the slopes to its neighbours). Returns its index,
  // or -1 (nothing added) when a key already sits at that time.
  int AddKey(float time, float value);
  // Returns the new key's index, or -1 when a key already sits at key.time.
  int AddKey(const Keyframe& key);
  // Replaces key `index` and re-sorts; returns its new index. When another key already sits at
  // key.time, the old key's time is kept. -1 for an index out of range.
  int MoveKey(int index, const Keyframe& key);
  // Out of range: nothing happens.
  void RemoveKey(int index);
  void ClearKeys() { keys_.clear(); }

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

  // One straight segment; a single key when timeStart == timeEnd.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends (an S-shaped ease).
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

 private:
  float EvaluateInside(float time) const;
  std::vector<Keyframe> keys_;
};

}  // namespace engine
