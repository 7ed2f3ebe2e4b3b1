#pragma once
// The rewarded bonus of a new arrow tier: an arrow a little below the top tier made, then gifts.
#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace quiver {

class ArrowUnlockRewardManager : public engine::Behaviour {
 public:
  inline static engine::Ref<ArrowUnlockRewardManager> Instance;

  int32_t maxGiftArrowTier = 10;
  int32_t minGiftArrowTier = 0;  // carried
  int32_t decreaseTierConstant = 2;
  float delayBetweenArrowAndGift = 0.5f;
  float randomCreationRadius = 1.f;
  int32_t giftCountToGive = 1;
  int32_t giftPerMesh = 1;
  std::string giftPickupTemplate;  // shown where a gift pickup starts
  engine::RoutineHandle giveRewardsRoutine;

  int32_t CalculateRewardArrowTier() const;
  // Unless a reward runs.
  void GiveRewards();

 protected:
  void Awake() override { Instance = engine::Ref<ArrowUnlockRewardManager>(this); }

 private:
  static engine::Routine Rewards(engine::Ref<ArrowUnlockRewardManager> self);
};

}  // namespace quiver
