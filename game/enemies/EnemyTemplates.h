#pragma once
// The enemy templates, from the content "enemies/templates": puppet enemies, the camera-arrow
// variant, the classic, ragdoll and limb bosses, the ballista and its arrow, the enemy eraser, and
// groups holding them ("EnemyGroup_Basic", "EnemyGroup_CamArrow", "EnemyGroup_ClassicBoss",
// "EnemyGroup_RagdollBoss", "EnemyGroup_LimbBoss"), which the level pieces place through their
// "objects" lists.
#include <string>
#include <vector>

namespace quiver {

// Registers every enemy template; returns their names. Safe to call again (re-registers).
std::vector<std::string> RegisterEnemyTemplates();

}  // namespace quiver
