/*
 * Builds bone hierarchies from content and turns local poses into root-space ones. Loading goes
 * through a process-wide cache to the JSON parser, which adds bones one at a time. AddBone accepts
 * only a parent already stored, so a parent's index is smaller than its child's. The subtree walk
 * and the single-pass root-space conversion both depend on that order.
 */
#include "engine/anim/Skeleton.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>

#include "engine/anim/AnimJson.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

std::shared_ptr<const Skeleton> Skeleton::Load(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const Skeleton>, std::less<>> cache;
  // Held through the load as well, so two threads asking for the same name cannot both read it;
  // the second finds the cached entry.
  std::lock_guard lock(mutex);
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const nlohmann::json json = name.empty() ? nlohmann::json::object() : Resources::LoadJson(name);
  std::shared_ptr<Skeleton> skeleton = FromJson(name, json);
  if (skeleton->boneCount() == 0) Log::Warning("Skeleton \"" + std::string(name) + "\" has no bones");
  // Skeletons without bones are cached too, so a missing asset is read and logged once rather than
  // on each request.
  cache.emplace(std::string(name), skeleton);
  return skeleton;
}

std::shared_ptr<Skeleton> Skeleton::FromJson(std::string_view name, const nlohmann::json& json) {
  auto skeleton = std::make_shared<Skeleton>();
  skeleton->name_ = std::string(name);
  if (!json.is_object() || !json.contains("bones") || !json["bones"].is_array()) return skeleton;
  for (const auto& entry : json["bones"]) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
      Log::Warning("Skeleton \"" + std::string(name) + "\": a bone without a name is left out");
      continue;
    }
    const std::string boneName = entry["name"].get<std::string>();
    int parent = -1;
    if (entry.contains("parent") && entry["parent"].is_string()) {
      // Looks only among bones added so far. Leaving out a bone therefore also leaves out the
      // bones that name it as parent, each with its own warning.
      parent = skeleton->FindBone(entry["parent"].get<std::string>());
      if (parent < 0) {
        Log::Warning("Skeleton \"" + std::string(name) + "\": bone \"" + boneName + "\" names parent \"" +
                     entry["parent"].get<std::string>() + "\" that does not come before it; left out");
        continue;
      }
    }
    const std::string where = "skeleton \"" + std::string(name) + "\" bone \"" + boneName + "\"";
    BonePose rest;
    rest.position = anim_json::ReadVector3(entry, "position", Vector3::zero(), where);
    rest.rotation = Quaternion::Euler(anim_json::ReadVector3(entry, "rotation", Vector3::zero(), where));
    if (!skeleton->AddBone(boneName, parent, rest))
      Log::Warning("Skeleton \"" + std::string(name) + "\": bone \"" + boneName + "\" repeats a name; left out");
  }
  return skeleton;
}

bool Skeleton::AddBone(std::string boneName, int parent, BonePose rest) {
  if (index_.count(boneName) || parent >= boneCount() || parent < -1) return false;
  // The count before the push is the new bone's index, and the name is copied here before the next
  // line moves it away.
  index_.emplace(boneName, boneCount());
  bones_.push_back({std::move(boneName), parent, rest});
  return true;
}

int Skeleton::FindBone(std::string_view boneName) const {
  auto it = index_.find(std::string(boneName));
  return it == index_.end() ? -1 : it->second;
}

bool Skeleton::IsInSubtree(int bone, int ancestor) const {
  // Ends because each parent index is smaller than its child's, down to -1 at a root. A bone index
  // out of range gives false.
  for (int b = bone; b >= 0 && b < boneCount(); b = bones_[static_cast<size_t>(b)].parent)
    if (b == ancestor) return true;
  return false;
}

SkeletonPose Skeleton::RestPose() const {
  SkeletonPose pose;
  pose.bones.reserve(bones_.size());
  for (const Bone& b : bones_) pose.bones.push_back(b.rest);
  return pose;
}

void Skeleton::ToRootSpace(const SkeletonPose& local, std::vector<BonePose>& out) const {
  out.resize(bones_.size());
  for (size_t i = 0; i < bones_.size(); ++i) {
    // A pose with fewer bones than the skeleton is filled up with rest poses.
    const BonePose& l = i < local.bones.size() ? local.bones[i] : bones_[i].rest;
    const int p = bones_[i].parent;
    if (p < 0) {
      out[i] = l;
    } else {
      const BonePose& parent = out[static_cast<size_t>(p)];
      // The parent's entry is already in root space. With hips at (0, 1, 0) unrotated and a spine
      // at local (0, 0.2, 0), the spine lands at (0, 1.2, 0); with hips turned 180 degrees about Z
      // it lands at (0, 0.8, 0).
      out[i].position = parent.position + parent.rotation * l.position;
      out[i].rotation = Quaternion::Normalize(parent.rotation * l.rotation);
    }
  }
}

}  // namespace engine
