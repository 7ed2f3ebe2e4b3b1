#pragma once
// The triple power-up door station at the end of a dartboard stretch. Charge from the dartboards
// becomes a row of big arrows; every third of the row unlocks one of three doors. The player
// collects one door's power-up, that door's third of the row jumps to the player, the other doors
// close and the station collapses. A stored boost raises every door's arrow count.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/UIGradient.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/track/ObjectSwitcherByLevel.h"
#include "game/track/PowerUpSingle.h"
#include "game/track/ProgressedPowerupArrowHeap.h"

namespace quiver {

class ProgressedPowerupDoorHolder : public engine::Behaviour {
 public:
  // The first holder of the running level; every holder registers in its list.
  inline static engine::Ref<ProgressedPowerupDoorHolder> Instance;
  inline static const std::string dartDoorLevelBoostData = "dart_door_level_boost";

  int32_t maxArrowStackCount = 50;  // charge that fills the row
  int32_t arrowLoadPerSecond = 50;  // moved in steps of a tenth of it (at least 1) every 0.1 s
  int32_t currentArrowCount = 0;
  int32_t maxBigArrowCount = 12;
  engine::Ref<engine::Transform> firstArrowPositionRef;
  engine::Ref<engine::Transform> lastArrowPositionRef;
  std::string bigArrowTemplate;
  // Three doors in unlock order; each carries its PowerUpSingle and a label naming the count.
  std::vector<engine::Ref<engine::GameObject>> doors2unlock;
  engine::Ref<engine::Animator> fillerHandAnimator;
  engine::Ref<engine::Image> completenessFillOnGates;
  engine::Ref<ObjectSwitcherByLevel> objectSwitcher;
  engine::Ref<ProgressedPowerupArrowHeap> bigArrowHeap;
  std::vector<engine::Ref<engine::Transform>> bigArrowModels;  // oldest first
  float distanceBetweenArrows = 0.f;
  engine::Vector3 arrowDistributionNormal;
  bool isWorking = true;
  int32_t unlockedDoorCount = 0;
  float currentChargeRatio = 0.f;
  bool firstPoleChanged = false;
  std::vector<engine::Ref<PowerUpSingle>> powerupSingles;
  std::vector<engine::Ref<ProgressedPowerupDoorHolder>> progressiveDoorHolders;  // kept on Instance
  std::vector<engine::Ref<engine::Transform>> objects2HideAfterCollect;
  float collapseDelayAfterCollect = 0.4f;
  float backAmountOnCollapse = 3.f;
  std::vector<int32_t> takenBigArrowValues;
  int32_t amount = 0;
  int32_t arrowsBeforeLoad = 0;
  int32_t arrowsPostLoad = 0;
  engine::Ref<UIGradient> fillGradient;
  // Level-up rounds applied to this station's doors (one per boost level, all doors together).
  int32_t doorLevel = 0;
  engine::Ref<engine::Transform> onCollectBeginReference;  // where arriving boards land on the belt

  // The registered holder nearest at or ahead of `position` along z, or none.
  ProgressedPowerupDoorHolder* GetRelatedDoorHolder(engine::Vector3 position) const;
  void LoadArrows(int32_t additiveAmount);
  void LoadLessArrows(int32_t additiveAmount);
  // Every registered station's doors one level up (the rewarded offer, in the merge phase).
  void UpgradeDoorsInLevel();
  void OnGateCollect(int doorIndex);
  static void ClearInstance();

  // The next count on the ladder X4..X9 and its label; none for other types.
  static bool NextArrowCount(PowerUpSingle::PowerUpType type, PowerUpSingle::PowerUpType& next, std::string& label);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Load(int32_t additiveAmount);
  void LevelUpDoors();
  void DoorLevelUp(PowerUpSingle* single, engine::Text* label);
  void RelayRow();
  void DoorCheck();
  void UpdateFill();
  void Collapse();
  engine::Routine ChargeRoutine();
  engine::Routine CheckRoutine();
  engine::RoutineHandle loadArrowRoutine_;
  bool started_ = false;
};

}  // namespace quiver
