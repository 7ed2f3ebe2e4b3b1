/*
 * Loads keyed bone animations from JSON and samples them into a skeleton pose. Load caches clips
 * by name and FromJson builds them, with ReadKeys dropping malformed keys and sorting the rest by
 * time. Sample starts from the rest pose, brings the time into the clip's length and adds each
 * track's value as an offset from its bone's rest. SampleKeys relies on that sorted order to find
 * the two keys around a time.
 */
#include "engine/anim/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/anim/AnimJson.h"
#include "engine/anim/Skeleton.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::vector<AnimationClip::Key> ReadKeys(const nlohmann::json& list, const std::string& where) {
  std::vector<AnimationClip::Key> keys;
  if (!list.is_array()) {
    Log::Warning("Animation clip: " + where + " is not a list of keys; left out");
    return keys;
  }
  for (const auto& k : list) {
    AnimationClip::Key key;
    if (!k.is_object() || !k.contains("t") || !k["t"].is_number() || !k.contains("v") ||
        !anim_json::ReadVector3(k["v"], key.value) || !std::isfinite(k["t"].get<float>())) {
      Log::Warning("Animation clip: a key of " + where + " needs \"t\" and three numbers \"v\"; left out");
      continue;
    }
    key.time = std::max(0.f, k["t"].get<float>());
    keys.push_back(key);
  }
  // The search in SampleKeys needs ascending times. A stable sort keeps keys of equal time in file
  // order, so two keys at 0.5 make a jump, with the later one holding from 0.5 on.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  return keys;
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> cache;
  // The lock is held through loading, so two threads asking for the same new name do not both load
  // it.
  std::lock_guard lock(mutex);
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const nlohmann::json json = name.empty() ? nlohmann::json::object() : Resources::LoadJson(name);
  if (!json.is_object() || json.empty())
    Log::Warning("Animation clip \"" + std::string(name) + "\" is missing; it holds the rest pose");
  std::shared_ptr<const AnimationClip> clip = FromJson(name, json);
  // A missing clip is cached too, so its warning is logged once and later calls get the same
  // trackless clip.
  cache.emplace(std::string(name), clip);
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(std::string_view name, const nlohmann::json& json) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name_ = std::string(name);
  if (!json.is_object()) return clip;
  const float length = json.value("length", 1.f);
  // The negated test also catches NaN. Sample divides by the length in fmod, so it must stay above
  // 0.
  if (!(length > 0.f) || !std::isfinite(length))
    Log::Warning("Animation clip \"" + clip->name_ + "\": \"length\" must be above 0; 1 s is used");
  else
    clip->length_ = length;
  clip->loop_ = json.value("loop", true);
  if (json.contains("bones") && json["bones"].is_object()) {
    for (const auto& [bone, channels] : json["bones"].items()) {
      Track track;
      track.bone = bone;
      const std::string where = "\"" + clip->name_ + "\" bone \"" + bone + "\"";
      if (channels.contains("rotation")) track.rotation = ReadKeys(channels["rotation"], where + " rotation");
      if (channels.contains("position")) track.position = ReadKeys(channels["position"], where + " position");
      clip->tracks_.push_back(std::move(track));
    }
  }
  return clip;
}

Vector3 AnimationClip::SampleKeys(const std::vector<Key>& keys, float time, float length, bool loop,
                                  Quaternion* rotationOut) {
  // The list must not be empty; Sample checks this before each call. A single key leaves both
  // pointers on it and its value holds at all times.
  const Key* a = &keys.front();
  const Key* b = a;
  float t0 = 0.f, t1 = 0.f;
  if (keys.size() > 1) {
    const Key& first = keys.front();
    const Key& last = keys.back();
    if (time <= first.time || time >= last.time) {
      // Outside the keys: held at the ends, or for a loop the segment from the last key round to the first.
      a = b = time <= first.time ? &first : &last;
      if (loop) {
        a = &last;
        b = &first;
        // With length 1 and keys at 0.2 and 0.8, time 0.9 lies in 0.8 to 1.2 and gives u = 0.25;
        // time 0.1 lies in -0.2 to 0.2 and gives 0.75.
        t0 = time >= last.time ? last.time : last.time - length;
        t1 = time >= last.time ? first.time + length : first.time;
      }
    } else {
      // Stops at the last pair at the latest, so i + 1 stays a valid index.
      size_t i = 0;
      while (i + 2 < keys.size() && time >= keys[i + 1].time) ++i;
      a = &keys[i];
      b = &keys[i + 1];
      t0 = a->time;
      t1 = b->time;
    }
  }
  // A held end or a segment of no length gives u = 0, which selects key a and avoids dividing by
  // zero.
  const float u = t1 > t0 ? std::clamp((time - t0) / (t1 - t0), 0.f, 1.f) : 0.f;
  // Rotation keys are Euler angles, blended as quaternions; the rotation caller ignores the plain
  // vector returned below.
  if (rotationOut) *rotationOut = Quaternion::Slerp(Quaternion::Euler(a->value), Quaternion::Euler(b->value), u);
  return Vector3::LerpUnclamped(a->value, b->value, u);
}

void AnimationClip::Sample(const Skeleton& skeleton, float time, SkeletonPose& pose) const {
  pose = skeleton.RestPose();
  float t = std::isfinite(time) ? time : 0.f;
  if (loop_) {
    // fmod keeps the sign of the time: -0.25 in a clip of 1 s stays -0.25, and adding the length
    // gives 0.75.
    t = std::fmod(t, length_);
    if (t < 0.f) t += length_;
  } else {
    t = std::clamp(t, 0.f, length_);
  }
  for (const Track& track : tracks_) {
    const int bone = skeleton.FindBone(track.bone);
    // A track whose bone this skeleton lacks is skipped, and the other tracks still apply.
    if (bone < 0) continue;
    BonePose& out = pose.bones[static_cast<size_t>(bone)];
    const BonePose& rest = skeleton.bone(bone).rest;
    if (!track.rotation.empty()) {
      Quaternion q = Quaternion::identity();
      SampleKeys(track.rotation, t, length_, loop_, &q);
      // The key's rotation is multiplied onto the rest rotation, so a key of zero angles leaves
      // the bone at rest.
      out.rotation = Quaternion::Normalize(rest.rotation * q);
    }
    if (!track.position.empty()) out.position = rest.position + SampleKeys(track.position, t, length_, loop_, nullptr);
  }
}

}  // namespace engine
