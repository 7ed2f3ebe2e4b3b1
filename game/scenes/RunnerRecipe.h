#pragma once
// Places the run's scene-wide objects with their content: the player with its movement, shooter,
// bow line-up, contact rules and collector, the magazine, the arrow-count controller, the arrow
// pool, the pet, the shooting tutorial, the look points; and registers the run's templates (bows of
// every tier, the flying arrow and its visuals, pickups, coins, gifts, the level-end chest, the
// bonus chest and the climax sign) for the level pieces to place.
namespace engine {
class GameObject;
}

namespace quiver {

// The player's object (the track recipe hangs its collectors on it).
engine::GameObject* PlaceRunner();

}  // namespace quiver
