#pragma once
// What a touched gift opens into: coins (a share of the gifts) or an arrow of a rolled tier.
#include <cstdint>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class GridElement;

class GiftOpenManager : public engine::Behaviour {
 public:
  inline static engine::Ref<GiftOpenManager> Instance;

  int32_t maxGiftArrowTier = 3;
  int32_t decreaseTierConstant = 1;
  float moneyPossibility = 0.2f;  // share of gifts that open into coins
  engine::Vector2 moneyRange{300.f, 800.f};
  int32_t moneyPerMesh = 100;  // coins per pickup
  float randomCreationRadius = 0.3f;
  std::string coinPickupTemplate;  // shown where a coin pickup starts
  engine::Ref<engine::GameObject> onGiftOpenParticle;

  // From the current spawn tier up to the top tier made less one, at most maxGiftArrowTier; the
  // spawn tier alone when that range is empty.
  int32_t CalculateGiftTier() const;
  void CreateGiftBullet(int32_t level, GridElement* gridElement);
  void SpawnGiftMoney(GridElement* gridElement);
  // One coin pickup worth moneyPerMesh, paid into the total coins.
  void MoneySpawn(engine::Vector3 spawnCenter);

 protected:
  void Awake() override { Instance = engine::Ref<GiftOpenManager>(this); }
};

}  // namespace quiver
