#include <gtest/gtest.h>

#include "engine/net/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIInput.h"
#include "game/ads/AdManagerBase.h"
#include "game/ads/InGameRewardedPowerupManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/MultipliedReward.h"
#include "game/hud/LevelEndPanelFeedbackHolder.h"
#include "game/hud/UIManager.h"
#include "game/rewards/MoneyMultiplierRewardManager.h"
#include "game/rewards/RewardedOfferPopup.h"
#include "game/scenes/GameScene.h"
#include "game/states/GameStatesController.h"
#include "support/EngineFixture.h"

using namespace quiver;
using namespace engine;

namespace {

// The game scene as the application builds it, on its fourth level, taken to a big win.
class RewardsRecipeTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    PlayerPrefs::SetInt("merge_tutorial_completed", 1);
    PlayerPrefs::SetInt("LevelCount", 3);
    Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    SceneManager::RegisterScene(1, "Game", BuildGameScene);
    SceneManager::LoadScene(1);
    engine.StepFrames(30);
    states = GameStatesController::I();
    ASSERT_TRUE(states);
  }
  void Win() {
    states->isInGame = true;  // as the level-start event leaves it: thrown coins pay into the level
    states->SetState(GameState::Runner);
    states->BigWin();
    engine.Simulate(1.0);  // the win panel opens 0.6 s later
  }
  GameStatesController* states = nullptr;
};

TEST_F(RewardsRecipeTest, WinPanelsMultiplierPaysItsSlotAndTheTotalKeepsIt) {
  // A facade without the SDK: every rewarded advertisement pays at once.
  GameObject::Create("AdManager")->AddComponent<AdManagerBase>();
  const int totalBefore = CurrencyManager::I()->totalCoinContainer.currentPreciseCoin;
  Win();
  auto* multiplier = Object::FindObjectOfType<MoneyMultiplierRewardManager>();
  ASSERT_TRUE(multiplier);
  EXPECT_EQ(multiplier->multipliers.size(), 5u);
  const int base = multiplier->baseReward;
  EXPECT_EQ(base, CurrencyManager::I()->inGameCoinContainer.currentPreciseCoin);
  ASSERT_TRUE(UIInput::ClickByName("MultiplierWatchButton"));
  const int payout = MultipliedReward(multiplier->currentMultiplier, base);
  EXPECT_GT(payout, base);
  engine.Simulate(8.0);
  EXPECT_NE(GameStates::Current(), GameState::Win);  // the level was left
  engine.Simulate(25.0);  // the interstitial's wait, the cover, the reload
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentPrecise_totalCoin"), totalBefore + payout);
}

TEST_F(RewardsRecipeTest, WinPanelShowsTheStandardFeedbackAndContinueLeavesWithTheBase) {
  const int totalBefore = CurrencyManager::I()->totalCoinContainer.currentPreciseCoin;
  Win();
  auto* feedback = UIManager::I()->winUI->GetComponentInChildren<LevelEndPanelFeedbackHolder>();
  ASSERT_TRUE(feedback);
  ASSERT_FALSE(feedback->standardGroup.empty());
  EXPECT_TRUE(feedback->standardGroup.front()->activeSelf());
  EXPECT_FALSE(feedback->bossSuccessGroup.front()->activeSelf());
  const int base = Object::FindObjectOfType<MoneyMultiplierRewardManager>()->baseReward;
  engine.Simulate(1.5);  // continue without the multiplier comes a moment after the panel
  ASSERT_TRUE(UIInput::ClickByName("WinContinueButton"));
  engine.Simulate(25.0);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentPrecise_totalCoin"), totalBefore + base);
}

TEST_F(RewardsRecipeTest, RunBoosterHasItsButtonsAndTheBossPushBackButtonComesUpOnTheTrigger) {
  InGameRewardedPowerupManager* booster = InGameRewardedPowerupManager::Instance.get();
  ASSERT_TRUE(booster);
  EXPECT_TRUE(booster->rewards);
  EXPECT_FALSE(booster->boosterButtons.empty());
  booster->TriggerShowButton(InGameRewardedPowerupManager::kBossPushBackType);
  ASSERT_TRUE(booster->boosterAdButton);
  EXPECT_EQ(booster->boosterAdButton->gameObject()->name(), "BossPushBackBoosterButton");
  EXPECT_TRUE(booster->boosterAdButton->gameObject()->activeSelf());
  EXPECT_TRUE(booster->ready);
}

TEST_F(RewardsRecipeTest, AnOfferPopupOpensInTheMergePhaseAndItsWatchButtonGrantsIt) {
  GameObject::Create("AdManager")->AddComponent<AdManagerBase>();
  engine.Simulate(3.5);  // the choice is made 3 s into the merge phase
  RewardedOfferPopup* open = nullptr;
  for (RewardedOfferPopup* popup : Object::FindObjectsOfType<RewardedOfferPopup>())
    if (popup->panelObject && popup->panelObject->activeSelf()) open = popup;
  ASSERT_TRUE(open);
  EXPECT_EQ(PlayerPrefs::GetInt("offer_popup_last_use", -1), 3);
  const std::string watch = open->rewardedButton->gameObject()->name();
  EXPECT_NE(watch.find("OfferWatchButton"), std::string::npos) << watch;
  ASSERT_TRUE(UIInput::ClickByName(watch));
  engine.Simulate(1.0);
  EXPECT_FALSE(open->panelObject->activeSelf());
  // On a fresh profile's fourth level the coin bonus and the base bow are the offers that qualify.
  EXPECT_TRUE(PlayerPrefs::GetInt("bonus_money_level") == 1 || PlayerPrefs::GetInt("base_gun_index") == 1)
      << open->gameObject()->name();
}

}  // namespace
