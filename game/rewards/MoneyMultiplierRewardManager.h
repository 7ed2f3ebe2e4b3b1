#pragma once
// The win panel's money multiplier: a needle swings over the multiplier slots; the watch button
// stops it and, after the rewarded advertisement "Win Rewarded" (or one skip-it token), throws a
// burst of coins towards the coin counter and leaves the level. The continue button leaves with
// the base. The base is the larger of 50 and the level's coins, written into the level's coins at
// creation.
//
// Both waits on the facade are bounded (connectivity answer, advertisement result), so the flow
// never stays busy behind an answer that does not come.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/IAdCompleted.h"
#include "game/ads/ISpecificSkipItConvertable.h"
#include "game/rewards/MoneyMultiplierRewardPart.h"

namespace quiver {

class MoneyMultiplierRewardManager : public engine::Behaviour, public IAdCompleted, public ISpecificSkipItConvertable {
 public:
  float completeMovementPeriod = 1.f;  // seconds of one full swing
  float waitAfterClick = 1.5f;
  float waitAfterAd = 1.f;
  float postAdTransitionPeriod = 0.3f;
  float postMoneyCreationPeriod = 2.f;
  engine::Ref<engine::GameObject> winPanel;
  std::string coinPickupTemplate = "RunnerCoin";  // one travelling coin (a CrazyMoney)
  float hoverGrowRatio = 1.25f;
  engine::Ref<engine::Transform> nail;
  engine::Ref<engine::Transform> nailLeftestRef;
  engine::Ref<engine::Transform> nailRightestRef;
  float nailMaxRotation = 23.f;
  engine::Vector3 nailCenterPosition;
  engine::Vector3 nailLeftestPos;
  engine::Vector3 nailRightestPos;
  std::vector<engine::Ref<MoneyMultiplierRewardPart>> multipliers;  // left to right
  engine::Ref<engine::Button> watchButton;
  engine::Ref<engine::Button> continueButton;
  bool canOpenEndMenu = false;
  bool isMovingNail = false;
  engine::RoutineHandle clickedRewardedRoutine;
  int currentIndex = 2;
  engine::Vector3 partScale0 = engine::Vector3::one();
  engine::Vector3 partScale1 = engine::Vector3::one();
  engine::Ref<engine::Text> watchButtonText;
  int baseReward = 100;
  float currentMultiplier = 1.f;
  float randomCreationRadius = 1.f;
  int moneyPerMesh = 25;
  bool rewardGained = false;
  float positionCounter = 0.f;
  bool skipItMode = false;
  engine::Ref<SpecificSkipItConverter> skipItConverter;
  bool rewardedUseLock = false;
  engine::Ref<engine::Text> defaultMoneyText;
  int moneyToGive = 50;
  // Unscaled seconds the flow waits for the connectivity answer and the advertisement's result.
  float connectionWaitTimeout = 10.f;
  float adResultWaitTimeout = 120.f;

  static constexpr const char* kPlacement = "Win Rewarded";
  static constexpr int kMinimumBase = 50;
  static constexpr float kCoinInterval = 0.05f;  // scaled seconds between two thrown coins

  void ClickWatchButton();
  void ClickContinueButton();
  void OnAdComplete(AdCompleteStatus status) override;
  void ToggleSkipItMode(bool newMode, SpecificSkipItConverter* converter) override;
  void CallSkipItSuccessAction() override;
  void SkipItSpendFailed() override;
  void ClickedOnSkipItMode();
  void CheckDefaultMoneyAgain();
  void MoveNailMethod();
  void MoneySpawn(engine::Vector3 position);
  bool IsBusy() const { return busy_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine WatchRoutine();
  // Steps 6 to 8 (and 9 on the advertisement path): the panel shrinks, the coins fly, the level
  // is left.
  engine::Routine RewardSequence(bool advertisementPath);
  void EndFlow();
  void SetBase();
  void SelectSlot(int index);
  void LeaveLevel();

  bool busy_ = false;
};

}  // namespace quiver
