/*
 * Reuses the coin's throw and flight, without the bump at the start of the pull, but reports its
 * amount through onGiftGained instead of crediting currency; arrival and touch both end in
 * GetCollected, where collected_ lets only the first count.
 */
#include "game/runner/CollectibleGift.h"

#include "core/pools/ObjectPooler.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "game/common/GameVariablesController.h"

using namespace engine;

namespace quiver {

void CollectibleGift::GetSucked() { StartSuck(false); }

void CollectibleGift::GetCollected() {
  isSucking_ = false;
  if (collected_) return;
  collected_ = true;
  onGiftGained.Invoke(gainMoney);
  // Raised before Destroy, so listeners still receive a live piece.
  onMoneyDied.Invoke(this);
  ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::ParaUlasmaParticle, transform()->position(), Quaternion::identity(), nullptr);
  Object::Destroy(gameObject());
}

void CollectibleGift::OnTriggerEnter(Collider* other) {
  GameVariablesController* vars = GameVariablesController::I();
  if (!IsActive || didActivate || !other || !vars || !LayerMask::Contains(vars->playerLayer, other->gameObject()->layer()))
    return;
  didActivate = true;
  GetCollected();
}

}  // namespace quiver
