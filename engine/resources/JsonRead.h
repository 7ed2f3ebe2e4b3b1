#pragma once
// Reading settings fields out of JSON without throwing, so a settings struct's Apply is one line
// per field:   speed = JsonRead::Get(json, "Speed", speed);
// A missing field keeps the fallback silently (the designed default); a field of the wrong type
// keeps it with a warning naming the field (and the asset, inside Resources::LoadSettings).
#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class JsonRead {
 public:
  template <class T>
  static T Get(const nlohmann::json& json, std::string_view key, T fallback);
  static std::string Get(const nlohmann::json& json, std::string_view key, const char* fallback) {
    return Get<std::string>(json, key, std::string(fallback));
  }

  // Get, bounded: a value outside [min, max] keeps the fallback with a warning that names the field
  // and the range (counts, sizes and levels of content, numbers that feed shifts and products).
  template <class T>
  static T GetInRange(const nlohmann::json& json, std::string_view key, T fallback, T min, T max);
  // A physics layer index, 0 to 31 (it is shifted into a mask).
  static int GetLayer(const nlohmann::json& json, std::string_view key, int fallback) {
    return GetInRange(json, key, fallback, 0, 31);
  }

  // [x, y, z]; anything else keeps the fallback with a warning.
  static Vector3 GetVector3(const nlohmann::json& json, std::string_view key, Vector3 fallback);
  // [r, g, b] or [r, g, b, a] (alpha 1 when left out); anything else keeps the fallback with a warning.
  static Color GetColor(const nlohmann::json& json, std::string_view key, Color fallback);

  // The object under `key`, or an empty object when it is missing (silently) or not an object
  // (with a warning). The reference stays valid as long as `json`.
  static const nlohmann::json& Section(const nlohmann::json& json, std::string_view key);

  // Names the asset being applied in the warnings of this thread while it lives.
  class AssetScope {
   public:
    explicit AssetScope(std::string_view asset);
    ~AssetScope();
    AssetScope(const AssetScope&) = delete;
    AssetScope& operator=(const AssetScope&) = delete;

   private:
    std::string_view previous_;
  };

  static void ReportWrongType(std::string_view key, std::string_view expected, const nlohmann::json& found);
  static void ReportOutOfRange(std::string_view key, double min, double max, const nlohmann::json& found);

 private:
  template <class T>
  static constexpr const char* Expected() {
    if constexpr (std::is_same_v<T, bool>) return "a boolean";
    else if constexpr (std::is_integral_v<T>) return "an integer in range";
    else if constexpr (std::is_floating_point_v<T>) return "a number";
    else if constexpr (std::is_same_v<T, std::string>) return "a string";
    else return "a value of the designed shape";
  }
};

template <class T>
T JsonRead::Get(const nlohmann::json& json, std::string_view key, T fallback) {
  if (!json.is_object()) return fallback;
  auto it = json.find(key);
  if (it == json.end()) return fallback;
  const nlohmann::json& value = *it;
  if constexpr (std::is_same_v<T, bool>) {
    if (value.is_boolean()) return value.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (value.is_number_unsigned()) {
      auto v = value.get<std::uint64_t>();
      if (std::in_range<T>(v)) return static_cast<T>(v);
    } else if (value.is_number_integer()) {
      auto v = value.get<std::int64_t>();
      if (std::in_range<T>(v)) return static_cast<T>(v);
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (value.is_number()) return value.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (value.is_string()) return value.get<std::string>();
  } else {
    try {
      return value.get<T>();
    } catch (const nlohmann::json::exception&) {
    }
  }
  ReportWrongType(key, Expected<T>(), value);
  return fallback;
}

template <class T>
T JsonRead::GetInRange(const nlohmann::json& json, std::string_view key, T fallback, T min, T max) {
  if (!json.is_object()) return fallback;
  auto it = json.find(key);
  if (it == json.end()) return fallback;
  const T value = Get(json, key, fallback);
  if (value >= min && value <= max) return value;
  ReportOutOfRange(key, static_cast<double>(min), static_cast<double>(max), *it);
  return fallback;
}

}  // namespace engine
