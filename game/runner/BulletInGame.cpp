#include "game/runner/BulletInGame.h"

#include "core/pools/ObjectPoolerBullet.h"
#include "game/merge/BulletMergeVisual.h"

namespace quiver {

void BulletInGame::ReturnVisual() {
  if (!visual) return;
  if (ObjectPoolerBullet* pool = ObjectPoolerBullet::I()) pool->ReturnToPool(visual->gameObject());
}

}  // namespace quiver
