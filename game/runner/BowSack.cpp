/*
 * Holds the arrows of one shot from loading to release. An assigned entry becomes the private
 * template, ChangeArrowCount brings the list to the wanted size and picks the spread angles, and
 * UpdateBulletTransforms places the arrows. A change of draw repeats just the layout, while
 * LateUpdate moves the holder with the string. Shooting or destroying empties the list for the
 * next load.
 */
#include "game/runner/BowSack.h"

#include <algorithm>

#include "core/base/FlagsHelper.h"
#include "game/runner/ObjectPoolerBullet.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "game/common/GameStates.h"
#include "game/runner/BulletInGame.h"
#include "game/runner/GunChanger.h"
#include "game/runner/MultipleShootController.h"
#include "game/runner/PlayerShooter.h"

using namespace engine;

namespace quiver {

namespace {

bool InState(GameStates::State state) {
  GameStates* states = GameStates::I();
  return states && states->CurrentState == state;
}

}  // namespace

Transform* BowSack::Pivot() const { return arrowParent ? arrowParent.get() : transform(); }

void BowSack::AssignBulletInMagazine(const std::shared_ptr<BulletInMagazine>& newTemplate) {
  if (!newTemplate) {
    templateBullet.reset();
    return;
  }
  // The shooting mode's flags below go onto this copy, so the magazine's own entry keeps the tags
  // it had.
  templateBullet = std::make_shared<BulletInMagazine>(*newTemplate);
  if (PlayerShooter* shooter = PlayerShooter::I()) {
    if (FlagsHelper::IsSet(shooter->CurrentShootMode, PlayerShooter::ShootMode::FireBullets))
      FlagsHelper::Set(templateBullet->tags, BulletTags::Fire);
    if (FlagsHelper::IsSet(shooter->CurrentShootMode, PlayerShooter::ShootMode::IceBullets))
      FlagsHelper::Set(templateBullet->tags, BulletTags::Ice);
  }
}

void BowSack::SpawnStart() {
  MultipleShootController* multiple = MultipleShootController::I();
  SpawnStart(multiple ? multiple->currentArrowCount : 1);
}

void BowSack::SpawnStart(int customArowCount) {
  followStringTarget = false;
  ChangeArrowCount(customArowCount, false);
}

void BowSack::ChangeArrowCount(int newCount, bool bumpNew) {
  const int n = std::max(newCount, 1);
  // Arrows destroyed elsewhere (a scene teardown) drop out of the count.
  std::erase_if(spawnedBullets, [](const Ref<BulletInGame>& b) { return !b; });
  const int loaded = static_cast<int>(spawnedBullets.size());
  if (n == loaded) return;
  if (n < loaded) {
    // The surplus is copied out and the list shortened before CleanDestroy runs, so the list
    // already has its new size by then. Going from 5 arrows to 3 removes entries 3 and 4.
    std::vector<Ref<BulletInGame>> removed(spawnedBullets.begin() + n, spawnedBullets.end());
    spawnedBullets.resize(static_cast<size_t>(n));
    for (const Ref<BulletInGame>& b : removed)
      if (b) b->CleanDestroy();
  } else {
    if (!templateBullet) {
      Log::Warning("BowSack: no entry to load; the fan stays empty");
      return;
    }
    ObjectPoolerBullet* pool = ObjectPoolerBullet::I();
    if (!pool) {
      Log::Warning("BowSack: no flying-arrow pool; the fan stays empty");
      return;
    }
    Transform* pivot = Pivot();
    for (int i = loaded; i < n; ++i) {
      BulletInGame* arrow = pool->SpawnBulletParrentFromPool(transform()->position(), transform()->rotation(), nullptr);
      // A spawn that fails ends the loading but keeps the arrows already made; the layout then
      // spaces them by the real list size, not by n.
      if (!arrow) break;  // logged by the pool
      arrow->Init(templateBullet, pivot);
      arrow->transform()->SetParent(pivot, true);
      if (bumpNew) Tweens::PunchScale(arrow->transform(), Vector3(0.3f, 0.3f, 0.3f), 0.1f, 10, 1.f);
      spawnedBullets.emplace_back(arrow);
    }
  }
  MultipleShootController* multiple = MultipleShootController::I();
  totalAngleStart = multiple ? multiple->GetStartTotalAngle(n) : 0.f;
  totalAngleEnd = multiple ? multiple->GetEndTotalAngle(n) : 0.f;
  UpdateBulletTransforms();
}

void BowSack::StartFollowStringTarget(Transform* newTarget) {
  sackStringTarget = Ref<Transform>(newTarget);
  followStringTarget = true;
}

void BowSack::SetStretchPercentage(float to) {
  stretchPercentage = to;
  UpdateBulletTransforms();
}

void BowSack::UpdateBulletTransforms() {
  // Dead references have to go first: the loop below dereferences its entries unchecked and spaces
  // them by the list size.
  std::erase_if(spawnedBullets, [](const Ref<BulletInGame>& b) { return !b; });
  if (spawnedBullets.empty()) return;
  const float s = Mathf::Clamp01(stretchPercentage);
  if (InState(GameStates::State::Runner))
    transform()->SetRotation(Quaternion::LookRotation(Vector3::forward(), Vector3::up()));
  // With 40 degrees at rest, 10 at full draw and s = 0.5, the spread is 25.
  const float a = totalAngleStart + (totalAngleEnd - totalAngleStart) * s;
  const size_t n = spawnedBullets.size();
  const Vector3 up = transform()->up();
  const Vector3 forward = transform()->forward();
  const Vector3 pivot = Pivot()->position();
  for (size_t i = 0; i < n; ++i) {
    // For a = 20 and three arrows the angles are -10, 0 and 10. A lone arrow takes its own branch
    // because n - 1 would be zero.
    const float angle = n == 1 ? -a / 2.f : -a / 2.f + static_cast<float>(i) * a / static_cast<float>(n - 1);
    spawnedBullets[i]->SetPositionPivotingArrowParent(pivot, Quaternion::AngleAxis(angle, up) * forward);
  }
}

void BowSack::ShootAllBullets(bool multipleBoss, std::function<void()> onStick) {
  followStringTarget = false;
  if (GunChanger* changer = GunChanger::I()) changer->didReturn = false;
  stretchPercentage = 1.f;
  UpdateBulletTransforms();
  // The list is moved out before the loop, so the holder is already empty while the arrows leave.
  // Each arrow receives its own copy of onStick, which can therefore run once per arrow that
  // sticks.
  std::vector<Ref<BulletInGame>> fan = std::move(spawnedBullets);
  spawnedBullets.clear();
  for (const Ref<BulletInGame>& b : fan)
    if (b) b->Shoot(b->transform()->forward(), multipleBoss, onStick);
}

void BowSack::DestroyAllBullets() {
  // Collected in full before the first is destroyed. A listed arrow is added only if the search
  // under the pivot missed it, so none is finished twice.
  std::vector<Ref<BulletInGame>> all;
  for (BulletInGame* b : Pivot()->gameObject()->GetComponentsInChildren<BulletInGame>(true)) all.emplace_back(b);
  for (const Ref<BulletInGame>& b : spawnedBullets)
    if (b && std::find(all.begin(), all.end(), b) == all.end()) all.push_back(b);
  spawnedBullets.clear();
  for (const Ref<BulletInGame>& b : all)
    if (b) b->CleanDestroy();
}

void BowSack::AddObjectToAllBullets(const std::string& templateName, Vector3 localPosition) {
  for (const Ref<BulletInGame>& b : spawnedBullets)
    if (b) b->AddObject(templateName, localPosition);
}

// Call this after loading and before the shot: Init resets the lifetime and the speed override,
// and Shoot reads the speed just once.
void BowSack::SetBulletLifeAndSpeed(float newLife, float newSpeed) {
  for (const Ref<BulletInGame>& b : spawnedBullets) {
    if (!b) continue;
    b->lifetime = newLife;
    b->SetSpeed(newSpeed);
  }
}

void BowSack::LateUpdate() {
  if (!followStringTarget || !sackStringTarget) return;
  transform()->SetPosition(sackStringTarget->position());
  // In the run just the position follows the string, because UpdateBulletTransforms keeps the
  // holder facing world forward there.
  if (!InState(GameStates::State::Runner)) transform()->SetRotation(sackStringTarget->rotation());
}

}  // namespace quiver
