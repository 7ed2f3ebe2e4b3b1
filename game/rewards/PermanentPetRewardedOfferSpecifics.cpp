#include "game/rewards/PermanentPetRewardedOfferSpecifics.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/runner/PetManager.h"

namespace quiver {

bool PermanentPetRewardedOfferSpecifics::CheckConditions() {
  return engine::PlayerPrefs::GetInt(PetManager::PermanentPetDataName, 0) != 1;
}

void PermanentPetRewardedOfferSpecifics::OnRewardGranted() {
  if (PetManager* pet = PetManager::Instance.get()) {
    pet->GetPermanentPet();
  } else {
    // The pet is stored all the same: it comes with the next run.
    engine::Log::Warning("PermanentPetRewardedOfferSpecifics: no pet manager; the pet is stored for later");
    engine::PlayerPrefs::SetInt(PetManager::PermanentPetDataName, 1);
  }
  if (engine::GameObject* panel = postUpgradePanel.get()) panel->SetActive(true);
}

}  // namespace quiver
