/*
 * Turns a held touch into a steady stream of pet arrows. Start chooses the visual template and
 * fills a queue of hidden visuals, and Update counts down between shots and calls Fire. Fire takes
 * an arrow from the shared pool, dresses it with a visual from the queue and shoots it.
 * ReturnVisual puts a visual back at the end of the queue, so visuals circulate here while the
 * arrows belong to ObjectPoolerBullet.
 */
#include "game/runner/PetFireBehaviour.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "game/common/GameStates.h"
#include "game/merge/BulletMergeVisual.h"
#include "game/merge/UnlockStatesManager.h"
#include "game/runner/BulletInGame.h"
#include "game/runner/ObjectPoolerBullet.h"

using namespace engine;

namespace quiver {

void PetFireBehaviour::Awake() { Instance = Ref<PetFireBehaviour>(this); }

void PetFireBehaviour::Start() {
  UnlockStatesManager* unlocks = UnlockStatesManager::Instance.get();
  const int maxTier = unlocks ? unlocks->maxArrowTier : 0;
  ObjectPoolerBullet* pool = ObjectPoolerBullet::I();
  if (pool && !pool->Pools.empty()) {
    // The highest tier ever made may lie beyond this scene's tier table.
    const size_t tier = static_cast<size_t>(std::clamp(maxTier, 0, static_cast<int>(pool->Pools.size()) - 1));
    // With 5 pools and a maxArrowTier of 7 the clamp gives 4: the warning is logged and pool 4
    // supplies the look. A visualTemplate that is already filled in wins over the table.
    if (static_cast<int>(tier) != maxTier) Log::Warning("PetFireBehaviour: no visual tier " + std::to_string(maxTier) + "; tier " + std::to_string(tier) + " is used");
    if (visualTemplate.empty()) visualTemplate = pool->Pools[tier].Template;
  }
  bulletTemplate = std::make_shared<BulletInMagazine>(useMaxArrowTier ? maxTier : 0, BulletTags::None);
  Grow(poolSize);
  isFiring = true;
  // A frequency of 2 gives a period of 0.5 seconds; zero or less falls back to 1 second instead of
  // dividing by zero.
  petFirePeriod = basePetFrequency > 0.f ? 1.f / basePetFrequency : 1.f;
}

// Stops at the first visual that cannot be made, so the pool may end up smaller than asked for, or
// stay empty.
void PetFireBehaviour::Grow(int count) {
  for (int i = 0; i < count; ++i) {
    GameObject* o = visualTemplate.empty() ? nullptr : Templates::Instantiate(visualTemplate, nullptr);
    auto* visual = o ? o->GetComponent<BulletMergeVisual>() : nullptr;
    if (!visual) return;  // logged by the registry
    o->SetActive(false);
    bulletVisualPool.emplace_back(visual);
  }
}

void PetFireBehaviour::Update() {
  if (!isFiring) return;
  // The frame that brings the counter to zero or below still returns, so the next shot comes a
  // frame later at the earliest. The countdown also runs without a touch, so a touch after a long
  // pause fires at once.
  if (fireCounter > 0.f) {
    fireCounter -= Time::deltaTime();
    return;
  }
  // Only in the run: a permanent pet would otherwise shoot at every drag on the merge board.
  if (!GameStates::Is(GameState::Runner)) return;
  if (Input::GetMouseButton(0) || Input::touchCount() > 0) {
    Fire();
    fireCounter = petFirePeriod;
  }
}

BulletMergeVisual* PetFireBehaviour::TakeVisual() {
  if (bulletVisualPool.empty()) Grow(10);
  while (!bulletVisualPool.empty()) {
    Ref<BulletMergeVisual> v = bulletVisualPool.front();
    bulletVisualPool.erase(bulletVisualPool.begin());
    // A visual destroyed elsewhere leaves a null entry, which is dropped and replaced by one new
    // visual. If Grow fails the queue only shrinks, so the loop still ends.
    if (!v) {
      Grow(1);
      continue;
    }
    v->gameObject()->SetActive(true);
    return v.get();
  }
  return nullptr;
}

void PetFireBehaviour::Fire() {
  ObjectPoolerBullet* pool = ObjectPoolerBullet::I();
  if (!pool) return;
  // The offset is added in world axes and does not turn with the pet.
  const Vector3 at = transform()->position() + projectileSpawnReference;
  BulletInGame* arrow = pool->SpawnBulletParrentFromPool(at, Quaternion::identity(), transform());
  if (!arrow) return;
  arrow->transform()->SetParent(transform(), true);
  arrow->transform()->SetPosition(at);
  arrow->transform()->SetRotation(Quaternion::identity());
  BulletMergeVisual* visual = TakeVisual();
  if (visual && arrow->arrowParent) {
    visual->transform()->SetParent(arrow->arrowParent.get(), true);
    visual->transform()->SetPosition(arrow->arrowParent->position());
    visual->transform()->SetRotation(Quaternion::identity());
  }
  arrow->InitFromPet(bulletTemplate, visual);
  arrow->SetSpeed(projectileSpeed);
  arrow->Shoot(Vector3::forward(), false, {});
  ++shots;
  Log::Debug("火焰");
}

void PetFireBehaviour::ReturnVisual(BulletMergeVisual* visual) {
  if (!visual) return;
  // Return a visual once per use: duplicates are not looked for, and two entries would hand the
  // same visual to two arrows.
  bulletVisualPool.emplace_back(visual);
  visual->gameObject()->SetActive(false);
  visual->transform()->SetParent(nullptr, true);
  visual->transform()->SetLocalScale(Vector3::one());
}

}  // namespace quiver
