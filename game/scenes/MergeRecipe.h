#pragma once
// Places the merge phase in the game scene: its templates and content, the effect pool's merge
// visuals, the phase object (board, buffs, slot machines, bow meter, gifts, unlocks, tutorial,
// buttons and panels), and its wiring to the run's magazine and arrow pool and to the HUD.
namespace engine {
class GameObject;
}

namespace quiver {

// The phase's root object.
engine::GameObject* PlaceMerge();

}  // namespace quiver
