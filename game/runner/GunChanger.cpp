/*
 * Keeps a list of bows and replaces it as a whole. Equip and EquipWithDelay install one given bow,
 * while MultipleGuns retires the present bows and builds a new row from the merge phase's
 * templates. The tier methods move the merge controller's currentIndexx and go through Rebuild,
 * which reuses lastCount. AllGunsReady drops while a row is built and rises again after a delay.
 * Pressing, releasing and aiming are handed on to the bows in the list, and ReturnBulletFollower
 * gives the camera back to the shooter.
 */
#include "game/runner/GunChanger.h"

#include <algorithm>

#include "core/base/UtilityRoutines.h"
#include "core/camera/CameraManager.h"
#include "core/camera/GenericFollower.h"
#include "core/mechanics/ScalingUp.h"
#include "core/pools/ObjectPooler.h"
#include "game/runner/ObjectPoolerBullet.h"
#include "engine/input/DeveloperKeys.h"
#include "engine/log/Log.h"
#include "engine/scene/Templates.h"
#include "game/merge/MergeGunController.h"
#include "game/runner/BowSack.h"
#include "game/runner/MultipleShootController.h"
#include "game/runner/PlayerGun.h"
#include "game/runner/PlayerShooter.h"

using namespace engine;

namespace quiver {

namespace {

constexpr float kOldBowLife = 0.1f;  // seconds an old bow stays (hidden, stopped) before it goes

// Without a host the call runs immediately instead of being lost, so old bows still go and
// AllGunsReady still rises.
void After(float delay, std::function<void()> call) {
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(delay, std::move(call));
  else
    call();
}

}  // namespace

int32_t GunChanger::TierCount() const {
  MergeGunController* merge = MergeGunController::I();
  return merge ? static_cast<int32_t>(merge->mergeGuns.size()) : 0;
}

// The bow is not taken out of guns here; each caller replaces or clears the list after its loop.
void GunChanger::RemoveBow(PlayerGun* gun) {
  if (!gun) return;
  // Stopped at once: a bow that kept cycling until it goes would load a fan that goes down with it.
  gun->StopPressing();
  gun->PrePressingRoutine();
  gun->isEquipped = false;
  Ref<PlayerGun> old(gun);
  After(kOldBowLife, [old] {
    if (!old) return;
    // Arrows still under it (a fan loaded meanwhile, a return not yet due) go back to the pool now.
    for (BulletInGame* arrow : old->gameObject()->GetComponentsInChildren<BulletInGame>(true)) arrow->ReturnNow();
    Object::Destroy(old->gameObject());
  });
}

void GunChanger::Equip(PlayerGun* newGun, bool endGame) {
  if (!newGun) {
    Log::Warning("GunChanger.Equip: no bow to equip");
    return;
  }
  // newGun may already be in the line-up, so it is spared while the others are retired.
  for (const Ref<PlayerGun>& gun : guns)
    if (gun && gun.get() != newGun) RemoveBow(gun.get());
  guns = {Ref<PlayerGun>(newGun)};
  if (gunParent) newGun->transform()->SetParent(gunParent.get(), true);
  newGun->GunEquipped(endGame, Vector3::zero(), 0.f);
  AllGunsReady = true;
  // A turn left on the parent is cleared for the run, but kept for the end game.
  if (!endGame && transform()->parent()) transform()->parent()->SetLocalRotation(Quaternion::identity());
}

void GunChanger::EquipWithDelay(PlayerGun* newGun, bool endGame, float delay) {
  (void)delay;
  if (!newGun) {
    Log::Warning("GunChanger.EquipWithDelay: no bow to equip");
    return;
  }
  for (const Ref<PlayerGun>& gun : guns)
    if (gun && gun.get() != newGun) RemoveBow(gun.get());
  guns = {Ref<PlayerGun>(newGun)};
  if (gunParent) newGun->transform()->SetParent(gunParent.get(), true);
  // The first half of the equip happens now and GunEquipped follows once the pool is ready. The
  // bow may be destroyed in between, hence the Ref.
  newGun->GunPreEquiped(endGame, Vector3::zero(), 0.f);
  Ref<PlayerGun> bow(newGun);
  auto equip = [bow, endGame] {
    if (bow) bow->GunEquipped(endGame, Vector3::zero(), 0.f);
  };
  UtilityRoutines* host = UtilityRoutines::I();
  if (host) {
    host->WaitUntil(
        [] {
          ObjectPoolerBullet* pool = ObjectPoolerBullet::I();
          // A missing pool counts as ready; otherwise the bow would wait forever for its final
          // equip.
          return !pool || pool->isReady();
        },
        equip);
  } else {
    equip();
  }
  // Set without waiting for the held equip.
  AllGunsReady = true;
  if (!endGame && transform()->parent()) transform()->parent()->SetLocalRotation(Quaternion::identity());
}

// Returns null for a tier outside the list, a template that cannot be instantiated or one without
// a PlayerGun, so callers must check. The offset is added along world axes and is not turned by
// the anchor's rotation.
PlayerGun* GunChanger::MakeBow(int32_t index, Vector3 offset) {
  MergeGunController* merge = MergeGunController::I();
  if (!merge || index < 0 || index >= static_cast<int32_t>(merge->mergeGuns.size())) return nullptr;
  Transform* anchor = gunParent ? gunParent.get() : transform();
  GameObject* o = Templates::Instantiate(merge->mergeGuns[static_cast<size_t>(index)].bowTemplate, anchor->position() + offset,
                                         anchor->rotation(), nullptr);
  if (!o) return nullptr;  // logged by the registry
  o->transform()->SetParent(anchor, true);
  auto* gun = o->GetComponent<PlayerGun>();
  if (!gun) {
    Log::Error("GunChanger: bow template '" + merge->mergeGuns[static_cast<size_t>(index)].bowTemplate + "' carries no PlayerGun");
    Object::Destroy(o);
  }
  return gun;
}

void GunChanger::MultipleGuns(int32_t count, int32_t index, SpawnType newType) {
  MergeGunController* merge = MergeGunController::I();
  const int32_t n = TierCount();
  // An index such as -1 means the run's own tier. Both range checks come before any bow is
  // removed, so a bad tier leaves the player armed.
  if (index < 0 || index >= n) index = merge ? merge->currentIndexx : 0;
  if (index < 0 || index >= n) {
    Log::Warning("GunChanger.MultipleGuns: no bow tier " + std::to_string(index) + "; the line-up stays");
    return;
  }
  if (count < 1) {
    // An empty line-up could never shoot again this level.
    Log::Warning("GunChanger.MultipleGuns: count " + std::to_string(count) + " builds one bow");
    count = 1;
  }
  lastCount = count;
  bool first = true;
  for (const Ref<PlayerGun>& gun : guns) {
    if (!gun) continue;
    // The level comes from the first living bow and has to be read before the old row goes. With
    // no living bow the previous level stays in use.
    if (first) lastFireratePercent = gun->CurrentFireRatePercentage;
    first = false;
    RemoveBow(gun.get());
  }
  guns.clear();
  AllGunsReady = false;

  Transform* anchor = gunParent ? gunParent.get() : transform();
  const bool keep = protectFirerateOnUpgade;
  const float level = lastFireratePercent;
  PlayerGun* lead = MakeBow(index, Vector3::zero());
  // Matches the delay of the last bow in the row: three bows are equipped at 0, 0.05 and 0.10 s.
  // The lead bow's scale-up time is added below.
  float readyAfter = static_cast<float>(count - 1) * 0.05f;
  if (lead) {
    lead->GunEquipped(false, Vector3::zero(), 0.f);
    guns.emplace_back(lead);
    if (lead->scaleUp) readyAfter += lead->scaleUp->GetScaleDur();
    if (keep) {
      lead->SetFireRatePercentage(level);
      Ref<PlayerGun> bow(lead);
      // Read after the call above, so whatever that call does to the counter is not mistaken for a
      // later change.
      const int changes = lead->fireRateChanges;
      // Once more after 2 s, unless the bow is gone or took a fire-rate change meanwhile.
      After(2.f, [bow, level, changes] {
        if (bow && bow->fireRateChanges == changes) bow->SetFireRatePercentage(level);
      });
    }
  }
  Ref<GunChanger> self(this);
  const int rebuild = ++rebuilds_;
  After(readyAfter, [self, rebuild] {
    if (self && self->rebuilds_ == rebuild) self->AllGunsReady = true;
  });
  const ObjectPooler::ObjectType effect =
      newType == SpawnType::Upgrade ? ObjectPooler::ObjectType::GunUpgradeInLevel : ObjectPooler::ObjectType::GunDowngradeInLevel;
  if (newType != SpawnType::None) ObjectPooler::SpawnFromPool(effect, anchor->position(), Quaternion::identity(), nullptr);
  for (int32_t i = 1; i < count; ++i) {
    // Bows alternate left and right, each pair one step further out and back. With offsets 0.8 and
    // 0.5, i = 1 sits at x -0.8, z -0.5, i = 2 at x 0.8, z -0.5 and i = 3 at x -1.6, z -1.0.
    const int32_t k = (i - 1) / 2 + 1;
    const float x = (i % 2 == 1 ? -1.f : 1.f) * static_cast<float>(k) * eachGunXOffset;
    const Vector3 offset(x, 0.f, -static_cast<float>(k) * eachGunZOffset);
    PlayerGun* bow = MakeBow(index, offset);
    // The remaining bows use the same template and would fail alike, so the row stays shorter.
    if (!bow) break;
    bow->GunEquipped(false, offset, static_cast<float>(i) * 0.05f);
    guns.emplace_back(bow);
    if (keep) bow->SetFireRatePercentage(level);
    if (newType != SpawnType::None) ObjectPooler::SpawnFromPool(effect, anchor->position() + offset, Quaternion::identity(), nullptr);
  }
  lastGunIndex = index;
  // Raised last, when guns and lastGunIndex already describe the new line-up for the listeners.
  onGunIndexChanged.Invoke(index);
}

void GunChanger::Rebuild(SpawnType type) {
  MergeGunController* merge = MergeGunController::I();
  // Without a merge controller there are no tiers, so MultipleGuns warns and leaves the line-up
  // alone.
  MultipleGuns(lastCount, merge ? merge->currentIndexx : 0, type);
}

void GunChanger::Increment(bool protectFirerate) {
  MergeGunController* merge = MergeGunController::I();
  // The run stops one short of the last tier. With 6 tiers the highest index it may use is 4, and
  // a call at 4 changes nothing, not even protectFirerateOnUpgade.
  if (!merge || merge->currentIndexx >= TierCount() - 2) return;
  protectFirerateOnUpgade = protectFirerate;
  ++merge->currentIndexx;
  Rebuild(SpawnType::Upgrade);
}

void GunChanger::Decrement(bool protectFirerate) {
  MergeGunController* merge = MergeGunController::I();
  if (!merge || merge->currentIndexx <= 0) return;
  protectFirerateOnUpgade = protectFirerate;
  --merge->currentIndexx;
  Rebuild(SpawnType::Downgrade);
}

// Rebuilds even when the tier is already 0. Whether the fire rate carries over depends on the
// value protectFirerateOnUpgade last had.
void GunChanger::Min() {
  MergeGunController* merge = MergeGunController::I();
  if (!merge) return;
  merge->currentIndexx = 0;
  Rebuild(SpawnType::Downgrade);
}

void GunChanger::Max() {
  MergeGunController* merge = MergeGunController::I();
  if (!merge) return;
  // With a single tier the subtraction gives -1, which is raised to 0.
  merge->currentIndexx = std::max(TierCount() - 2, 0);
  Rebuild(SpawnType::Upgrade);
}

void GunChanger::SetGunIndex(int32_t to, bool particle) {
  MergeGunController* merge = MergeGunController::I();
  if (!merge) return;
  const int32_t top = std::max(TierCount() - 2, 0);
  if (to < 0 || to > top) {
    Log::Warning("GunChanger.SetGunIndex: tier " + std::to_string(to) + " clamped to 0.." + std::to_string(top));
    to = std::clamp(to, 0, top);
  }
  const int32_t old = merge->currentIndexx;
  merge->currentIndexx = to;
  // The comparison uses the clamped tier, and an unchanged tier shows the upgrade effect.
  Rebuild(!particle ? SpawnType::None : (to < old ? SpawnType::Downgrade : SpawnType::Upgrade));
}

bool GunChanger::HasMaxGun() const {
  MergeGunController* merge = MergeGunController::I();
  return merge && merge->currentIndex >= TierCount() - 2;
}

bool GunChanger::IsMaxGun(int32_t index2check) const { return index2check >= TierCount() - 2; }

void GunChanger::StartPressing() {
  // The loop runs over a copy, so a press that ends up rebuilding guns cannot invalidate the
  // iteration.
  for (const Ref<PlayerGun>& gun : std::vector<Ref<PlayerGun>>(guns))
    if (gun) gun->StartPressing();
}

void GunChanger::StopPressing() {
  for (const Ref<PlayerGun>& gun : std::vector<Ref<PlayerGun>>(guns))
    if (gun) gun->StopPressing();
}

void GunChanger::Aim() {
  for (const Ref<PlayerGun>& gun : guns)
    if (gun) gun->Aim();
}

void GunChanger::ArrowCountChanged() {
  MultipleShootController* multiple = MultipleShootController::I();
  if (!multiple) return;
  // A bow with an empty sack has no loaded fan to re-count and is passed over.
  for (const Ref<PlayerGun>& gun : guns)
    if (gun && gun->sack && !gun->sack->spawnedBullets.empty())
      gun->sack->ChangeArrowCount(multiple->currentArrowCount, false);
}

void GunChanger::ReturnBulletFollower() {
  if (didReturn) return;
  didReturn = true;
  // The follower lets go and time returns to normal at once; the camera itself goes back only
  // after bulletFollowerReturnDelay.
  if (bulletFollower) bulletFollower->SetFollowTarget(nullptr, false);
  if (TimeController* time = TimeController::I()) time->NormalTime();
  Ref<GunChanger> self(this);
  After(bulletFollowerReturnDelay, [self] {
    if (!self) return;
    PlayerShooter* shooter = PlayerShooter::I();
    if (CameraManager* cam = CameraManager::I()) {
      cam->updateType = cam->startType;
      if (shooter && shooter->camHolder) cam->SetBaseTarget(shooter->camHolder.get(), false);
    }
    if (GenericFollower* follower = self->bulletFollower.get()) {
      // Offsets left from the follow shot are cleared first, so they do not carry over to the new
      // target.
      follower->posOffset = Vector3::zero();
      follower->rotOffset = Quaternion::identity();
      follower->SetFollowTarget(shooter && shooter->camHolderB ? shooter->camHolderB.get() : nullptr, true);
    }
  });
}

void GunChanger::Update() {
  if (!DeveloperKeys::enabled()) return;
  if (DeveloperKeys::GetKeyDown(KeyCode::F)) bulletFollowerActive = !bulletFollowerActive;
  if (DeveloperKeys::GetKeyDown(KeyCode::G)) bossDusme = !bossDusme;
  if (DeveloperKeys::GetKeyDown(KeyCode::H)) bossInstaKill = !bossInstaKill;
  if (DeveloperKeys::GetKeyDown(KeyCode::U)) MultipleGuns(3, -1, SpawnType::None);
  // The else chain allows one tier change per frame, even with several of these keys pressed
  // together.
  if (DeveloperKeys::GetKeyDown(KeyCode::Alpha6))
    Increment(true);
  else if (DeveloperKeys::GetKeyDown(KeyCode::Alpha7))
    Decrement(true);
  else if (DeveloperKeys::GetKeyDown(KeyCode::Q))
    Min();
  else if (DeveloperKeys::GetKeyDown(KeyCode::W))
    Max();
  if (MultipleShootController* multiple = MultipleShootController::I()) {
    if (DeveloperKeys::GetKeyDown(KeyCode::Alpha4)) multiple->IncreaseArrowCount(1);
    if (DeveloperKeys::GetKeyDown(KeyCode::Alpha5)) multiple->DecreaseArrowCount(1);
  }
}

}  // namespace quiver
