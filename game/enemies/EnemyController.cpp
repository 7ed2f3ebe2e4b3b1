#include "game/enemies/EnemyController.h"

namespace quiver {

void EnemyController::Awake() { SetI(this); }

}  // namespace quiver
