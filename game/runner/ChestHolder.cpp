/*
 * Opens a chest and tracks its burst until the player may move again. Both ways of opening lead to
 * Open, which plays an animation and starts the Burst routine; Burst calls Spawn piece by piece,
 * and a collected piece reports back through OnMoneyDied. The bursting_ flag and the aliveMoneys
 * list together decide when RunOnIfDone lets the player go.
 */
#include "game/runner/ChestHolder.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/common/IEnemyGroup.h"
#include "game/merge/GridMerge.h"
#include "game/runner/CrazyMoney.h"
#include "game/runner/PlayerMovementController.h"

using namespace engine;

namespace quiver {

void ChestHolder::Start() {
  Ref<ChestHolder> self(this);
  if (group)
    group->AllDeadEvent().Add(this, [self](IEnemyGroup* dead) {
      if (self) self->OnAllDead(dead);
    });
}

void ChestHolder::OnAllDead(IEnemyGroup*) { Open(); }
void ChestHolder::ExternalTrigger() { Open(); }

void ChestHolder::Open() {
  if (isUsingAlternativeAnimator && alternativeAnimator) {
    alternativeAnimator->SetEnabled(true);
    if (!alternativeAnimationName.empty()) alternativeAnimator->Play(alternativeAnimationName);
  } else if (animator && !animName.empty()) {
    animator->Play(animName);
  }
  // A second opening replaces a burst under way and counts spawned from zero, while pieces already
  // out stay in aliveMoneys and still have to be collected.
  StopRoutine(moneySpawnRoutine_);
  moneySpawnRoutine_ = StartRoutine(Burst(Ref<ChestHolder>(this)), "ChestHolder burst");
}

Routine ChestHolder::Burst(Ref<ChestHolder> self) {
  self->bursting_ = true;
  self->spawned = 0;
  co_await WaitForSeconds{self->moneySpawnDelay};
  if (!self) co_return;
  // Walks a copy, since spawnPacks could change while the routine waits between pieces.
  for (const SpawnPack& pack : std::vector<SpawnPack>(self->spawnPacks)) {
    int32_t count = pack.spawnCount;
    // The lowered count is this burst's only: the pack keeps its own.
    if (pack.collectibleType == ChestCollectibleType::GIFT && self->limitGiftWithEmptySpace)
      if (GridMerge* grid = GridMerge::I()) count = std::min(count, grid->GetSavedEmptyCount());
    for (int32_t i = 0; i < count; ++i) {
      self->Spawn(pack.collectibleType);
      co_await WaitForSeconds{self->eachMoneySpawnCooldown};
      if (!self) co_return;
    }
  }
  self->bursting_ = false;
  self->RunOnIfDone();  // a burst that spawned nothing, or whose pieces are all in, lets the player on
}

void ChestHolder::Spawn(ChestCollectibleType type) {
  const std::string& name = type == ChestCollectibleType::GIFT ? giftTemplate : moneyTemplate;
  Transform* at = moneySpawnT ? moneySpawnT.get() : transform();
  // The throw runs from a random point in the first circle towards one in the second. The offset
  // is added after TransformPoint, so it is in world axes and does not turn with the chest.
  const Vector2 p1 = Random::insideUnitCircle(), p2 = Random::insideUnitCircle();
  const Vector3 birth = at->TransformPoint(Vector3(p1.x * firstCircleRadius, p1.y * firstCircleRadius, 0.f));
  const Vector3 aim = at->TransformPoint(Vector3(p2.x * secondCircleRadius, p2.y * secondCircleRadius, 0.f)) + secondCircleOffset;
  GameObject* o = name.empty() ? nullptr : Templates::Instantiate(name, birth, Random::rotationUniform(), nullptr);
  auto* piece = o ? o->GetComponent<CrazyMoney>() : nullptr;
  if (!piece) {
    Log::Warning("ChestHolder: no coin or gift template '" + name + "'");
    if (o) Object::Destroy(o);
    return;
  }
  ++spawned;
  const Vector3 dir = (aim - birth).magnitude() > 0.00001f ? (aim - birth).normalized() : Vector3::up();
  aliveMoneys.emplace_back(piece);
  Ref<ChestHolder> self(this);
  piece->onMoneyDied.Add(this, [self](CrazyMoney* dead) {
    if (self) self->OnMoneyDied(dead);
  });
  piece->Init(dir * Random::Range(startSpeedRange.x, startSpeedRange.y), moneySuckedDelay);
}

void ChestHolder::OnMoneyDied(CrazyMoney* piece) {
  std::erase_if(aliveMoneys, [piece](const Ref<CrazyMoney>& m) { return !m || m.get() == piece; });
  RunOnIfDone();
}

void ChestHolder::RunOnIfDone() {
  // With the default 20 pieces 0.2 s apart and a 2 s delay, early pieces can be collected while
  // later ones are still to come; bursting_ keeps a list that is empty for a moment from ending
  // the wait.
  if (bursting_ || !aliveMoneys.empty() || !startFollow) return;
  if (PlayerMovementController* player = PlayerMovementController::I()) {
    player->targetSpeed = 8.f;
    player->StartHopping();
  }
}

}  // namespace quiver
