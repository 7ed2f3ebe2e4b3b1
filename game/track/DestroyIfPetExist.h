#pragma once
// Switches its object off at start once the permanent pet is owned.
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/runner/PetManager.h"

namespace quiver {

class DestroyIfPetExist : public engine::Behaviour {
 protected:
  void Start() override {
    if (engine::PlayerPrefs::GetInt(PetManager::PermanentPetDataName, 0) == 1) gameObject()->SetActive(false);
  }
};

}  // namespace quiver
