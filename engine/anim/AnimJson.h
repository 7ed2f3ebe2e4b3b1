#pragma once
// Small readers shared by the skeleton and clip loaders: a bad value is a log line and the default.
#include <nlohmann/json.hpp>

#include <string>

#include "engine/log/Log.h"
#include "engine/math/Vector3.h"

namespace engine::anim_json {

inline Vector3 ReadVector3(const nlohmann::json& object, const char* key, Vector3 fallback, const std::string& where) {
  if (!object.is_object() || !object.contains(key)) return fallback;
  const auto& v = object[key];
  if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number())
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  Log::Warning("Animation content: " + where + " \"" + key + "\" is not three numbers");
  return fallback;
}

inline bool ReadVector3(const nlohmann::json& v, Vector3& out) {
  if (!(v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number())) return false;
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  return true;
}

}  // namespace engine::anim_json
