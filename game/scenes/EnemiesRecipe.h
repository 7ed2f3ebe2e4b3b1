#pragma once
namespace quiver {

// The game scene's enemy services: the shared enemy tuning (content "enemies/settings") and the
// enemy templates that the level pieces place.
void PlaceEnemies();

}  // namespace quiver
