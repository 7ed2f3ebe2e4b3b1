#pragma once
// A colour theme (settings asset): a colour per group, the sky material's values and whole
// materials to copy. The sky gradient and fog keys of the authoring tool are not kept here.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "game/themes/GroupType.h"

namespace engine {
class Material;
}

namespace quiver {

struct ColorWithPalette {
  GroupType groupType = GroupType::Ground;
  engine::Color color;
};

struct ThemeScriptable {
  std::string name;
  std::map<GroupType, engine::Color> newGroupColors;
  float skyIntensity = 1.f;
  float skyExponent = 1.f;
  float skyPitch = 0.f;
  float skyYaw = 0.f;
  engine::Vector4 skyVec{0.f, 1.f, 0.f, 0.f};
  std::vector<std::shared_ptr<engine::Material>> specializedSetMaterials;
  std::vector<ColorWithPalette> colorsToAddGroupColors;  // authoring

  // Content form: {"name", "groupColors": {"Ground": [r, g, b, a], ...}, "skyIntensity", ...,
  // "skyVec": [x, y, z, w]}. Unknown group names and malformed colours are logged and skipped.
  void Apply(const nlohmann::json& json);
};

}  // namespace quiver
