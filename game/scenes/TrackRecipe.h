#pragma once
// Places the scene-wide track objects of the game scene: the gate catalogue, the fog-and-detail
// switch, the dart and door tuning, the power-ups' view of the bow line-up and the gate activator
// ahead of the player; registers the track templates the level pieces name.
namespace engine {
class GameObject;
}

namespace quiver {

void PlaceTrack(engine::GameObject* player);

}  // namespace quiver
