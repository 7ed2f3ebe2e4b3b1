#pragma once
// The game scene (build index 1), reloaded for every level: its managers, the level services with
// the level content, the state machine and the player, as the scene is laid out for a level.
namespace engine {
class Scene;
}

namespace quiver {

void BuildGameScene(engine::Scene& scene);

}  // namespace quiver
