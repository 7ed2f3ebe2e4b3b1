/*
 * Overlays a theme record with values from JSON. Scalars pass their current value as the fallback
 * and colours are written per group, so a partial document changes just what it names. The
 * material list and the authoring colours are not read here.
 */
#include "game/themes/ThemeScriptable.h"

#include <nlohmann/json.hpp>

#include <array>

#include "engine/log/Log.h"
#include "engine/resources/JsonRead.h"

using namespace engine;

namespace quiver {

namespace {

// The position of a name is cast straight to GroupType, so this order must match the enum's
// values: "Ground" is at 3, as is GroupType::Ground.
constexpr std::array<const char*, 8> kGroupNames{"S_RendererFog", "SkyBoxLow", "SkyBoxHigh", "Ground",
                                                 "Decor",         "Obstacles", "VehicleBody", "GroundHeightFog"};

// Accepts three or four numbers, and the fourth defaults to 1, so [0.2, 0.4, 0.6] becomes an
// opaque colour. On failure the output may be partly written, so callers use it only after true.
bool ReadFour(const nlohmann::json& value, float out[4]) {
  if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
  out[3] = 1.f;
  for (size_t k = 0; k < value.size(); ++k) {
    if (!value[k].is_number()) return false;
    out[k] = value[k].get<float>();
  }
  return true;
}

}  // namespace

void ThemeScriptable::Apply(const nlohmann::json& json) {
  // The name is read first so that the warnings below carry it.
  name = JsonRead::Get(json, "name", name);
  const nlohmann::json& groups = JsonRead::Section(json, "groupColors");
  for (auto it = groups.begin(); it != groups.end(); ++it) {
    int group = -1;
    for (size_t g = 0; g < kGroupNames.size(); ++g)
      if (it.key() == kGroupNames[g]) group = static_cast<int>(g);
    float c[4];
    if (group < 0) {
      Log::Warning("ThemeScriptable " + name + ": unknown colour group '" + it.key() + "' skipped");
    } else if (!ReadFour(it.value(), c)) {
      Log::Warning("ThemeScriptable " + name + ": colour of '" + it.key() + "' is not [r, g, b(, a)]; skipped");
    } else {
      newGroupColors[static_cast<GroupType>(group)] = Color(c[0], c[1], c[2], c[3]);
    }
  }
  skyIntensity = JsonRead::Get(json, "skyIntensity", skyIntensity);
  skyExponent = JsonRead::Get(json, "skyExponent", skyExponent);
  skyPitch = JsonRead::Get(json, "skyPitch", skyPitch);
  skyYaw = JsonRead::Get(json, "skyYaw", skyYaw);
  if (auto it = json.find("skyVec"); it != json.end()) {
    float v[4];
    // A three-number skyVec gets w = 1 from ReadFour, unlike the member's default w of 0.
    if (ReadFour(*it, v)) skyVec = Vector4(v[0], v[1], v[2], v[3]);
    else Log::Warning("ThemeScriptable " + name + ": skyVec is not [x, y, z, w]; kept");
  }
}

}  // namespace quiver
