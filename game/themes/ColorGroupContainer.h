#pragma once
// The scene materials of one colour group, each with the name of the colour property to set.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "game/themes/GroupType.h"

namespace quiver {

struct MaterialAndColorName {
  std::shared_ptr<engine::Material> currentMat;
  std::string colorPropertyString = "_Color";
};

struct ColorGroupContainer {
  GroupType colorGroupType = GroupType::Ground;
  std::vector<MaterialAndColorName> memberInfos;
};

}  // namespace quiver
