#pragma once
// Places the game scene's flow objects: the HUD with its panels, buttons and level labels, the cover,
// the camera rig with the state machine's camera points, the light and the ground, the feedback
// services (sound, haptics, camera shake, frame rate) and the state machine's tuning from
// content/flow/scene.json. The state machine itself is created last by the scene recipe.
namespace engine {
class Transform;
}

namespace quiver {

class GameStatesController;

// Before the level services: the HUD and the cover must exist when the state machine wakes.
void PlaceFlow();
// Lays the HUD and the cover out from content/ui/ once every recipe has added its part to them.
void LayOutHud();
// Sets the state machine's camera points (the run's ride with `player`), light and ground, on its
// inactive object.
void ConfigureStateMachine(GameStatesController& states, engine::Transform* player);

}  // namespace quiver
