/*
 * Forwards the power-ups' requests to GunChanger, its bows and MultipleShootController, and owns
 * no bows itself. Each call looks the singleton up again and does nothing, or returns null, 0 or
 * false, when it is absent. OnEnable makes this object Current and takes over the effect settings,
 * and LateUpdate then reconciles the effect state with GunChanger every frame.
 */
#include "game/track/GunChangerLineUp.h"

#include "core/mechanics/BumpGeneric.h"
#include "game/runner/GunChanger.h"
#include "game/runner/MultipleShootController.h"
#include "game/runner/PlayerGun.h"

namespace quiver {

void GunChangerLineUp::OnEnable() {
  Current = this;
  Sync();
}

void GunChangerLineUp::OnDisable() {
  // Another line-up may have become Current in the meantime, and disabling this one must not
  // unregister it.
  if (Current == this) Current = nullptr;
}

void GunChangerLineUp::Sync() {
  GunChanger* changer = GunChanger::I();
  if (!changer) return;
  particleHolder = changer->particleHolder;
  // Read only here, when the component is enabled, whereas LateUpdate refreshes particleHolder
  // every frame.
  stackLastParticleDur = changer->stackLastParticleDur;
}

void GunChangerLineUp::LateUpdate() {
  GunChanger* changer = GunChanger::I();
  if (!changer) return;
  particleHolder = changer->particleHolder;
  // Whichever side set an effect last wins; the other side reads it from then on.
  if (lastGunParticle != changer->lastGunParticle) {
    if (lastGunParticle) changer->lastGunParticle = lastGunParticle;
    else lastGunParticle = changer->lastGunParticle;
  }
  if (go != changer->go) {
    if (go) changer->go = go;
    else go = changer->go;
  }
  // The later time wins and brings its positive flag along, so the two always describe the same
  // pickup. With 12.4 here and 12.1 in GunChanger, this side is copied over; on a tie GunChanger's
  // values are taken.
  if (lastParticleTime > changer->lastParticleTime) {
    changer->lastParticleTime = lastParticleTime;
    changer->isLastParticlePositive = isLastParticlePositive;
  } else {
    lastParticleTime = changer->lastParticleTime;
    isLastParticlePositive = changer->isLastParticlePositive;
  }
}

// Returns null both for an index outside the list and for an empty slot, so callers need a single
// test. The check for negatives must come before the cast, since -1 would become a huge size_t.
PlayerGun* GunChangerLineUp::Bow(int bow) const {
  GunChanger* changer = GunChanger::I();
  if (!changer || bow < 0 || bow >= static_cast<int>(changer->guns.size())) return nullptr;
  return changer->guns[static_cast<size_t>(bow)].get();
}

// Counts slots, including those whose bow is gone, so an index below this count can still fail
// HasBow.
int GunChangerLineUp::BowCount() const {
  GunChanger* changer = GunChanger::I();
  return changer ? static_cast<int>(changer->guns.size()) : 0;
}

bool GunChangerLineUp::HasBow(int bow) const { return Bow(bow) != nullptr; }

void GunChangerLineUp::FireRateCollect(int bow, float amount) {
  if (PlayerGun* gun = Bow(bow)) gun->FireRateCollect(amount);
}

void GunChangerLineUp::BumpPowerUpCollect(int bow) {
  if (PlayerGun* gun = Bow(bow))
    if (BumpGeneric* bump = gun->powerUpCollectBump.get()) bump->BumpObj();
}

void GunChangerLineUp::BumpFireRateCollect(int bow) {
  if (PlayerGun* gun = Bow(bow))
    if (BumpGeneric* bump = gun->fireRateCollectBump.get()) bump->BumpObj();
}

// Goes to MultipleShootController and so works even when there is no GunChanger.
void GunChangerLineUp::SetArrowCount(int count) {
  if (MultipleShootController* shots = MultipleShootController::I()) shots->SetArrowCount(count);
}

void GunChangerLineUp::MultipleGuns(int count, int index) {
  if (GunChanger* changer = GunChanger::I()) changer->MultipleGuns(count, index, GunChanger::SpawnType::None);
}

void GunChangerLineUp::Increment(bool protectFirerate) {
  if (GunChanger* changer = GunChanger::I()) changer->Increment(protectFirerate);
}

// Returns 0 without a GunChanger, which callers cannot tell apart from a real index of 0.
int GunChangerLineUp::CurrentBowTier() const {
  GunChanger* changer = GunChanger::I();
  return changer ? changer->lastGunIndex : 0;
}

bool GunChangerLineUp::HasMaxGun() const {
  GunChanger* changer = GunChanger::I();
  return changer && changer->HasMaxGun();
}

bool GunChangerLineUp::IsMaxGun(int index) const {
  GunChanger* changer = GunChanger::I();
  return changer && changer->IsMaxGun(index);
}

}  // namespace quiver
