/*
 * Shows the pet at most once per manager and plays the effects that go with it. Awake hides the
 * pet object, then Start reads the stored values and activates a permanent pet without any pickup.
 */
#include "game/runner/PetManager.h"

#include "core/pools/ObjectPooler.h"
#include "core/sound/SoundModule.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/runner/GunChanger.h"

using namespace engine;

namespace quiver {

void PetManager::Awake() {
  Instance = Ref<PetManager>(this);
  if (petObject) petObject->SetActive(false);
}

void PetManager::Start() {
  permanentPetUnlocked = PlayerPrefs::GetInt(PermanentPetDataName, 0) == 1;
  petLevel = PlayerPrefs::GetInt(PetLevelDataName, 0);
  if (permanentPetUnlocked) ActivatePet();
}

// Each effect is optional: a missing pet object, gun changer or sound module skips its own part,
// and the activation still counts.
void PetManager::ActivatePet() {
  if (petActivated) return;
  petActivated = true;
  if (petObject) {
    petObject->SetActive(true);
    ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::Poof1, petObject->transform()->position(), Quaternion::identity(), nullptr);
  }
  if (GunChanger* changer = GunChanger::I(); changer && changer->particleHolder)
    ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::FireRateCollectGun, changer->particleHolder->position(),
                                changer->particleHolder->rotation(), changer->particleHolder.get());
  if (SoundModule* sound = SoundModule::Instance.get()) sound->PlayClip(SoundModule::SoundPlayableType::GateCollect, 1.f);
}

void PetManager::GetPermanentPet() {
  // Stored first and in any case: with the pet already out, ActivatePet returns at once and the
  // flag matters from the next Start.
  PlayerPrefs::SetInt(PermanentPetDataName, 1);
  ActivatePet();
}

}  // namespace quiver
