#pragma once
// One environment pack: scenery, the ground that follows the player, fog colour and sky.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace quiver {

struct SimpleThemePack {
  std::string environmentObject;  // engine template names
  std::string followingObject;
  engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
  std::shared_ptr<engine::Material> skyboxMaterial;
  float followingObjectLength = 17.f;  // length of one ground tile
  bool isFollowingStraight = false;    // one following ground object instead of a tile pool
};

}  // namespace quiver
