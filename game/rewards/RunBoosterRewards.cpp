/*
 * Decides whether an in-run power-up may be offered and applies it once granted.
 * CheckForConditions and GiveReward switch on the same integer, cast to the power-up type, and
 * look up the run's singletons on each call, so a missing one drops its part of the reward. Most
 * gun rewards follow one pattern: change the shooting, swap the collect effect, then bump the
 * guns. The effect in use is tracked in the gun changer's lastGunParticle, which both effect
 * helpers return and clear.
 */
#include "game/rewards/RunBoosterRewards.h"

#include <string>
#include <vector>

#include "core/base/UtilityRoutines.h"
#include "core/mechanics/BumpGeneric.h"
#include "core/pools/ObjectPooler.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/enemies/EnemyClassic.h"
#include "game/levels/LevelManager.h"
#include "game/runner/GunChanger.h"
#include "game/runner/MultipleShootController.h"
#include "game/runner/PetManager.h"
#include "game/runner/PlayerGun.h"
#include "game/runner/PlayerShooter.h"
#include "game/track/PowerUpController.h"
#include "game/track/PowerUpSingle.h"

using namespace engine;

namespace quiver {
namespace {

using Type = PowerUpSingle::PowerUpType;
using Effect = ObjectPooler::ObjectType;

// The reward's effect at the gun changer's holder, after the previous one went back to the pool.
void GunEffect(Effect effect) {
  GunChanger* guns = GunChanger::I();
  if (!guns || !guns->particleHolder) return;
  if (ObjectPooler* pool = ObjectPooler::I(); pool && guns->lastGunParticle)
    pool->ReturnToPool(guns->lastGunParticle.get());
  // Cleared even when there is no pool, so a later reward cannot return the same object a second
  // time.
  guns->lastGunParticle = nullptr;
  Transform* holder = guns->particleHolder.get();
  GameObject* spawned = ObjectPooler::SpawnFromPool(effect, holder->position(), holder->rotation(), holder);
  guns->lastGunParticle = Ref<GameObject>(spawned);
}

void ReturnGunEffect() {
  GunChanger* guns = GunChanger::I();
  // Used where the old effect must go now and its replacement comes later.
  if (!guns) return;
  if (ObjectPooler* pool = ObjectPooler::I(); pool && guns->lastGunParticle)
    pool->ReturnToPool(guns->lastGunParticle.get());
  guns->lastGunParticle = nullptr;
}

// Raw pointers for immediate use. Null entries are left out, and without a gun changer the list is
// empty, so the loops over it do nothing.
std::vector<PlayerGun*> Guns() {
  std::vector<PlayerGun*> out;
  if (GunChanger* guns = GunChanger::I())
    for (const auto& gun : guns->guns)
      if (gun) out.push_back(gun.get());
  return out;
}

void BumpGuns() {
  for (PlayerGun* gun : Guns())
    if (BumpGeneric* bump = gun->powerUpCollectBump.get()) bump->BumpObj();
}

}  // namespace

int RunBoosterRewards::LevelIndex() const {
  LevelManager* levels = LevelManager::I();
  // Without a level manager the run counts as level 0.
  return levels ? levels->LevelIndex : 0;
}

bool RunBoosterRewards::CheckForConditions(int powerUpType, int intField) {
  switch (static_cast<Type>(powerUpType)) {
    case Type::OneTimePet: {
      PetManager* pet = PetManager::Instance.get();
      // A missing pet manager does not block the offer, unlike the bow level-up below, which needs
      // its gun changer.
      return !pet || !pet->petActivated;
    }
    case Type::BowLevelUp: {
      GunChanger* guns = GunChanger::I();
      // The limit is tested against the stored base gun index, 0 when none is stored.
      return guns && !guns->IsMaxGun(PlayerPrefs::GetInt(kBaseGunIndexKey, 0));
    }
    case Type::MultiGun:
      // A multi-gun of no bows would take the bows away: never offered for a watched advertisement.
      return intField >= 1;
    default:
      return true;
  }
}

void RunBoosterRewards::GiveReward(int powerUpType, int& intField) {
  switch (static_cast<Type>(powerUpType)) {
    case Type::FireRate: {
      // intField is written back, so the caller sees the 200 units given, whatever it passed in.
      intField = kFireRateUnits;
      GunEffect(Effect::FireRateCollectGun);
      // With the fallback unit of 0.01, each gun receives 200 * 0.01 = 2 of fire rate.
      const float unit = PowerUpController::I() ? PowerUpController::I()->oneUnitFireRateValue : 0.01f;
      for (PlayerGun* gun : Guns()) {
        if (BumpGeneric* bump = gun->powerUpCollectBump.get()) bump->BumpObj();
        gun->FireRateCollect(unit * static_cast<float>(kFireRateUnits));
      }
      break;
    }
    case Type::X6:
      if (MultipleShootController* shots = MultipleShootController::I()) shots->SetArrowCount(6);
      GunEffect(Effect::PowerUpCollectGunAlti);
      BumpGuns();
      break;
    case Type::BigBullets:
      if (PlayerShooter* shooter = PlayerShooter::I()) shooter->BigBullets();
      GunEffect(Effect::PowerUpCollectGunBig);
      BumpGuns();
      break;
    case Type::FireBullets:
      if (PlayerShooter* shooter = PlayerShooter::I()) shooter->FireBullets();
      GunEffect(Effect::PowerUpCollectGunFireBullets);
      BumpGuns();
      break;
    case Type::IceBullets:
      if (PlayerShooter* shooter = PlayerShooter::I()) shooter->IceBullets();
      GunEffect(Effect::PowerUpCollectGunIceBullets);
      BumpGuns();
      break;
    case Type::BowLevelUp: {
      // The old effect leaves before the bow changes. The bump follows Increment, so Guns() reads
      // the list as it stands after the change.
      ReturnGunEffect();
      if (GunChanger* guns = GunChanger::I()) guns->Increment(true);
      BumpGuns();
      if (UtilityRoutines* host = UtilityRoutines::I())
        host->DelayedCall(kBowLevelUpEffectDelay, CustomDelegate(this, [] { GunEffect(Effect::FireRateCollectGun); }));
      break;
    }
    case Type::MultiGun:
      // intField is the bow count here. It is tested again because GiveReward does not itself call
      // CheckForConditions.
      if (intField < 1) {
        // The level is not lost for a watched advertisement: the bows stay as they are.
        Log::Warning("RunBoosterRewards: a multi-gun reward of " + std::to_string(intField) + " bows; nothing given");
        break;
      }
      // Unlike the fire rate, the count is used as passed and left unchanged for the caller.
      if (GunChanger* guns = GunChanger::I()) guns->MultipleGuns(intField, -1, GunChanger::SpawnType::None);
      GunEffect(Effect::PowerUpCollectGunMultiGun);
      BumpGuns();
      break;
    case Type::BossPushBack:
      // Without a current boss the reward has no effect.
      if (EnemyClassic* boss = EnemyClassic::bossInstance.get()) boss->BossPushbackDrive();
      break;
    case Type::OneTimePet:
      if (PetManager* pet = PetManager::Instance.get()) pet->ActivatePet();
      break;
    default:
      // Types without a case give nothing, although CheckForConditions lets them through.
      break;
  }
}

}  // namespace quiver
