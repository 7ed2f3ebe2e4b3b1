#pragma once
// The stands of the shooting phase that the level pieces place: a speed trigger across the road
// that stops the run and starts the shooting phase, and ahead of it what is fought there (the last
// wave, or a boss with what belongs to it), wrapped so that the player runs on to the level end
// once all of it is dead. Each stand is one template, so a piece places it with one entry.
#include <string>
#include <vector>

namespace quiver {

// Registers "ShootingStand_Wave", "ShootingStand_Tutorial" and one "ShootingStand_<boss>" per
// boss kind; returns their names.
std::vector<std::string> RegisterShootingTemplates();

}  // namespace quiver
