/*
 * Awake hands this object to SetI; CurrentLevel is left untouched here.
 */
#include "game/flow/LevelManager.h"

namespace quiver {

void LevelManager::Awake() { SetI(this); }

}  // namespace quiver
