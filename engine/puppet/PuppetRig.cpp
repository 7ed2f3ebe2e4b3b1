/*
 * Turns a content asset into a puppet's rig and keeps one shared rig per name. Load looks in its
 * cache under a lock and, on a miss, reads the JSON and hands it to FromJson, which has Skeleton
 * build the bones and then walks the same "bones" array to attach the muscles. A bad number costs
 * a warning and a default, not the whole rig.
 */
#include "engine/puppet/PuppetRig.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <mutex>

#include "engine/anim/AnimJson.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

float Positive(const nlohmann::json& m, const char* key, float fallback, const std::string& where) {
  if (!m.contains(key)) return fallback;
  const auto& v = m[key];
  // is_number has to be tested first, since get<float> throws on a string or an object; isfinite
  // is what turns away infinity.
  if (v.is_number() && v.get<float>() > 0.f && std::isfinite(v.get<float>())) return v.get<float>();
  Log::Warning("Puppet rig: " + where + " \"" + key + "\" must be a number above 0; " + std::to_string(fallback) + " is used");
  return fallback;
}

}  // namespace

std::shared_ptr<const PuppetRig> PuppetRig::Load(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const PuppetRig>, std::less<>> cache;
  // Held while the asset is read and parsed, so two threads cannot build the same rig twice.
  // std::mutex is not recursive, so nothing reached from here may call Load.
  std::lock_guard lock(mutex);
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const nlohmann::json json = name.empty() ? nlohmann::json::object() : Resources::LoadJson(name);
  std::shared_ptr<const PuppetRig> rig = FromJson(name, json);
  if (rig->muscles.empty()) Log::Warning("Puppet rig \"" + std::string(name) + "\" has no muscles");
  // A rig without muscles is stored too, so a later Load of that name returns it without reading
  // the asset again.
  cache.emplace(std::string(name), rig);
  return rig;
}

std::shared_ptr<PuppetRig> PuppetRig::FromJson(std::string_view name, const nlohmann::json& json) {
  auto rig = std::make_shared<PuppetRig>();
  rig->name = std::string(name);
  std::shared_ptr<Skeleton> skeleton = Skeleton::FromJson(name, json);
  rig->skeleton = skeleton;
  if (!json.is_object() || !json.contains("bones") || !json["bones"].is_array()) return rig;
  for (const auto& entry : json["bones"]) {
    if (!entry.is_object() || !entry.contains("muscle") || !entry.contains("name") || !entry["name"].is_string()) continue;
    const std::string boneName = entry["name"].get<std::string>();
    // The index is looked up by name, not taken from the place in the array, because the skeleton
    // may have left entries out.
    const int bone = skeleton->FindBone(boneName);
    if (bone < 0) continue;  // the skeleton left it out and said why
    const auto& m = entry["muscle"];
    const std::string where = "\"" + rig->name + "\" muscle \"" + boneName + "\"";
    if (!m.is_object()) {
      Log::Warning("Puppet rig: " + where + " is not an object; left out");
      continue;
    }
    MuscleDef def;
    def.bone = bone;
    const std::string group = m.value("group", std::string("Spine"));
    if (!ParseMuscleGroup(group, def.group))
      Log::Warning("Puppet rig: " + where + " has no group \"" + group + "\"; Spine is used");
    def.box = m.value("shape", std::string("capsule")) == "box";
    def.radius = Positive(m, "radius", def.radius, where);
    def.height = Positive(m, "height", def.height, where);
    def.direction = m.value("direction", 1);
    if (def.direction < 0 || def.direction > 2) {
      Log::Warning("Puppet rig: " + where + " \"direction\" must be 0, 1 or 2; 1 is used");
      def.direction = 1;
    }
    def.size = anim_json::ReadVector3(m, "size", def.size, where);
    def.center = anim_json::ReadVector3(m, "center", def.center, where);
    def.mass = Positive(m, "mass", def.mass, where);
    if (m.contains("limit")) {
      const auto& l = m["limit"];
      // 0 is a valid limit, so Positive cannot read it. Large values are capped: 250 is stored as
      // 180.
      if (l.is_number() && l.get<float>() >= 0.f)
        def.limit = std::fmin(l.get<float>(), 180.f);
      else
        Log::Warning("Puppet rig: " + where + " \"limit\" must be 0 or more degrees; 60 is used");
    }
    rig->muscles.push_back(def);
  }
  return rig;
}

}  // namespace engine
