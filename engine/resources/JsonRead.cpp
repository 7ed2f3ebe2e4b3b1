/*
 * Reads vectors, colours and nested objects out of JSON and words the warnings for fields that
 * cannot be used. A getter looks the key up, lets a missing one pass silently, and hands a value
 * of the wrong shape to ReportWrongType before it returns the fallback. The reports take the
 * asset's name from a thread-local that AssetScope sets while it lives, so getters need no asset
 * argument.
 */
#include "engine/resources/JsonRead.h"
#include "engine/resources/Resources.h"

#include "engine/log/Log.h"

namespace engine {
namespace {

thread_local std::string_view currentAsset;

// "'<file>' " for the asset being applied, as the loading lines name it; empty outside a scope.
std::string Where() {
  if (currentAsset.empty()) return {};
  return "'" + (Resources::ContentRoot() / (std::string(currentAsset) + ".json")).string() + "' ";
}

}  // namespace

// The scope keeps a view, not a copy, so the characters behind `asset` must outlive it. Scopes
// nest: the destructor puts the outer name back, which works only if they end in reverse order.
JsonRead::AssetScope::AssetScope(std::string_view asset) : previous_(currentAsset) { currentAsset = asset; }
JsonRead::AssetScope::~AssetScope() { currentAsset = previous_; }

namespace {

// The numbers of an array of `min` to `max` numbers, or false.
bool Numbers(const nlohmann::json& value, size_t min, size_t max, float* out) {
  if (!value.is_array() || value.size() < min || value.size() > max) return false;
  for (size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return false;
    // For [1, "x", 3] the first slot is already written when false comes back, so callers must
    // drop `out` then.
    out[i] = value[i].get<float>();
  }
  return true;
}

}  // namespace

Vector3 JsonRead::GetVector3(const nlohmann::json& json, std::string_view key, Vector3 fallback) {
  if (!json.is_object()) return fallback;
  auto it = json.find(key);
  if (it == json.end()) return fallback;
  float v[3] = {};
  if (!Numbers(*it, 3, 3, v)) {
    ReportWrongType(key, "three numbers [x, y, z]", *it);
    return fallback;
  }
  return {v[0], v[1], v[2]};
}

Color JsonRead::GetColor(const nlohmann::json& json, std::string_view key, Color fallback) {
  if (!json.is_object()) return fallback;
  auto it = json.find(key);
  if (it == json.end()) return fallback;
  // Numbers fills only the slots the array has: [0.2, 0.4, 0.6] leaves the preset alpha of 1.
  float c[4] = {0.f, 0.f, 0.f, 1.f};
  if (!Numbers(*it, 3, 4, c)) {
    ReportWrongType(key, "a colour [r, g, b] or [r, g, b, a]", *it);
    return fallback;
  }
  return {c[0], c[1], c[2], c[3]};
}

void JsonRead::ReportWrongType(std::string_view key, std::string_view expected, const nlohmann::json& found) {
  const std::string where = Where();
  Log::Warning("Resources: " + where + "field '" + std::string(key) + "' should be " + std::string(expected) +
               " but is " + (found.is_number() ? std::string("the number ") + found.dump() : std::string("a ") + found.type_name()) +
               "; using the default");
}

void JsonRead::ReportOutOfRange(std::string_view key, double min, double max, const nlohmann::json& found) {
  const std::string where = Where();
  const auto number = [](double v) {
    std::string text = nlohmann::json(v).dump();
    // A bound of 31 dumps as "31.0" and is shown as "31"; 0.5 stays as it is.
    if (text.size() > 2 && text.ends_with(".0")) text.resize(text.size() - 2);
    return text;
  };
  Log::Warning("Resources: " + where + "field '" + std::string(key) + "' should be from " + number(min) + " to " +
               number(max) + " but is " + found.dump() + "; using the default");
}

const nlohmann::json& JsonRead::Section(const nlohmann::json& json, std::string_view key) {
  // Static, so the returned reference outlives the call.
  static const nlohmann::json empty = nlohmann::json::object();
  if (!json.is_object()) return empty;
  auto it = json.find(key);
  if (it == json.end()) return empty;
  if (!it->is_object()) {
    ReportWrongType(key, "an object", *it);
    return empty;
  }
  return *it;
}

}  // namespace engine
