/*
 * Creates a single object that carries the SkipItManager and returns it to the caller.
 */
#include "game/scenes/EconomyRecipe.h"

#include "engine/scene/GameObject.h"
#include "game/economy/SkipItManager.h"

namespace quiver {

engine::GameObject* PlaceEconomy() {
  engine::GameObject* tokens = engine::GameObject::Create("SkipItManager");
  tokens->AddComponent<SkipItManager>();
  return tokens;
}

}  // namespace quiver
