#include "game/runner/GunChanger.h"

#include "game/runner/BowSack.h"
#include "game/runner/MultipleShootController.h"
#include "game/runner/PlayerGun.h"

namespace quiver {

void GunChanger::ArrowCountChanged() {
  MultipleShootController* multiple = MultipleShootController::I();
  if (!multiple) return;
  for (const engine::Ref<PlayerGun>& gun : guns) {
    if (!gun || !gun->sack) continue;
    if (!gun->sack->spawnedBullets.empty()) gun->sack->ChangeArrowCount(multiple->currentArrowCount, false);
  }
}

}  // namespace quiver
