#pragma once
// The pet's activation for one level and its stored permanent flag.
#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class PetManager : public engine::Behaviour {
 public:
  static constexpr const char* PermanentPetDataName = "permanent_pet_unlocked";
  static constexpr const char* PetLevelDataName = "pet_level";
  inline static engine::Ref<PetManager> Instance;  // the pet manager created last

  engine::Ref<engine::GameObject> petObject;  // hidden until activated
  bool permanentPetUnlocked = false;
  bool petActivated = false;
  int32_t petLevel = 0;

  // Once a level: shows the pet with its effects and sound.
  void ActivatePet();
  // Stores the permanent flag, then activates the pet.
  void GetPermanentPet();
  bool IsPetActive() const { return petActivated; }

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace quiver
