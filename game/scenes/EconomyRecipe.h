#pragma once
// Places the game scene's rewarded economy: the skip-it token count.
namespace engine {
class GameObject;
}

namespace quiver {

engine::GameObject* PlaceEconomy();

}  // namespace quiver
