/*
 * Checks the multiplier on the win panel: a needle swings over five slots, and the slot under it
 * multiplies the level's coins once an advertisement is watched or a token is spent. The tests
 * build the panel by hand, place the needle where they need it and click the buttons, while a
 * scripted ad manager takes the requests. Results are read from the in-level coins, the coins
 * thrown and the number of exits to the merge phase. Coins must be set before Build, because the
 * multiplier takes its base from them as it wakes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/base/UtilityRoutines.h"
#include "engine/math/Mathf.h"
#include "engine/net/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManagerBase.h"
#include "game/ads/SpecificSkipItConverter.h"
#include "game/common/GameStates.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GenericSkipItIcon.h"
#include "game/economy/SkipItManager.h"
#include "game/rewards/MoneyMultiplierRewardManager.h"
#include "game/rewards/MoneyMultiplierRewardPart.h"
#include "game/runner/CrazyMoney.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace quiver;

namespace {

// Counts the exits from the win screen. An exit counts only from Win, so a repeated call after the
// state has moved on is ignored, and a test that loops has to set the state back.
class WinStates : public GameStates {
 public:
  int leaves = 0;
  void WinToMerge() override {
    if (CurrentState != State::Win) return;
    ++leaves;
    SetState(State::WinToMerge);
  }
};

// Records the placement and shows nothing, so an advertisement stays open until the test reports
// its end through RewardedAdWatched, RewardedShowError or RewardedClosed. loaded is the answer to
// the question whether one is available.
class ScriptedAds final : public AdManagerBase {
 public:
  bool loaded = true;
  std::vector<std::string> shown;
  void ShowRewardedAd(const std::string& placement) override { shown.push_back(placement); }
  bool CheckRewardedAdLoaded(const std::string&) override { return loaded; }
};

// A win panel under a canvas, with the multiplier two levels below the panel, as the recipe
// places it; five slots x1, x2, x3, x2, x1.
class MoneyMultiplierTest : public testing_support::EngineFixture {
 protected:
  WinStates* states = nullptr;
  CurrencyManager* currency = nullptr;
  ScriptedAds* ads = nullptr;
  GameObject* winPanel = nullptr;
  MoneyMultiplierRewardManager* multiplier = nullptr;
  Button* watch = nullptr;
  Button* continueButton = nullptr;
  Text* label = nullptr;
  int coinsThrown = 0;

  void SetUp() override {
    Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    GameObject::Create("UtilityRoutines")->AddComponent<UtilityRoutines>();
    states = GameObject::Create("States")->AddComponent<WinStates>();
    // The state has to be Win, or WinToMerge would do nothing and no exit would be counted.
    states->CurrentState = GameState::Win;
    currency = GameObject::Create("CurrencyManager")->AddComponent<CurrencyManager>();
    // The builder counts as it makes a coin, so the tests need not search the scene for coins that
    // may already be gone.
    Templates::Register("TestCoin", [this](GameObject& root) {
      ++coinsThrown;
      root.AddComponent<CrazyMoney>();
    });
  }

  // Kept out of SetUp: the tests that never click the watch button run without an ad manager.
  void MakeFacade() { ads = GameObject::Create("AdManager")->AddComponent<ScriptedAds>(); }

  void SetInLevelCoins(int coins) {
    currency->inGameCoinContainer.currentPreciseCoin = coins;
    currency->inGameCoinContainer.SetValues(CurrencyManager::kInGameCoinName);
  }

  // The panel is inactive while the tree is put together and is activated last. Whatever the
  // multiplier needs on waking, such as slots, needle, end points and buttons, has to be assigned
  // before that.
  void Build(std::vector<float> slots = {1, 2, 3, 2, 1}) {
    GameObject* canvas = GameObject::Create("Canvas");
    winPanel = GameObject::Create("WinUI", canvas->transform());
    winPanel->SetActive(false);
    GameObject* holder = GameObject::Create("Holder", winPanel->transform());
    GameObject* root = GameObject::Create("MoneyMultiplier", holder->transform());
    multiplier = root->AddComponent<MoneyMultiplierRewardManager>();
    GameObject* slotRow = GameObject::Create("Slots", root->transform());
    GameObject::Create("Labels", root->transform());
    for (size_t i = 0; i < slots.size(); ++i) {
      GameObject* slot = GameObject::Create("Slot", slotRow->transform());
      slot->AddComponent<Image>();
      auto* part = slot->AddComponent<MoneyMultiplierRewardPart>();
      part->rewardAmount = slots[i];
      // Slots are added in order, so an index in the tests is a place in the row; with the default
      // five, index 2 is the middle one with x3.
      multiplier->multipliers.emplace_back(part);
    }
    GameObject* nail = GameObject::Create("Needle", root->transform());
    // The needle starts at x = 0, halfway between the end points at -300 and 300; only x and the
    // tilt are checked later.
    nail->transform()->SetLocalPosition(Vector3(0, 60, 0));
    GameObject* left = GameObject::Create("Left", root->transform());
    left->transform()->SetLocalPosition(Vector3(-300, 40, 0));
    GameObject* right = GameObject::Create("Right", root->transform());
    right->transform()->SetLocalPosition(Vector3(300, 40, 0));
    multiplier->nail = Ref<Transform>(nail->transform());
    multiplier->nailLeftestRef = Ref<Transform>(left->transform());
    multiplier->nailRightestRef = Ref<Transform>(right->transform());
    multiplier->winPanel = Ref<GameObject>(winPanel);
    multiplier->coinPickupTemplate = "TestCoin";
    watch = GameObject::Create("Watch", winPanel->transform())->AddComponent<Button>();
    continueButton = GameObject::Create("Continue", winPanel->transform())->AddComponent<Button>();
    label = GameObject::Create("WatchLabel", watch->transform())->AddComponent<Text>();
    multiplier->watchButton = Ref<Button>(watch);
    multiplier->continueButton = Ref<Button>(continueButton);
    multiplier->watchButtonText = Ref<Text>(label);
    winPanel->SetActive(true);  // the panel is shown: the multiplier wakes
  }

  // The needle at phase `counter` of its swing (0 = middle moving right, 0.25 = right end).
  void NeedleAt(float counter) {
    // The needle's own swing is switched off, so it stays at the chosen phase while the test
    // simulates time.
    multiplier->isMovingNail = false;
    // MoveNailMethod moves the counter on by one deltaTime before using it, so that amount is
    // taken off first. Otherwise the needle would stand a frame too far, enough to cross a nearby
    // slot edge.
    multiplier->positionCounter = counter - Time::deltaTime();
    multiplier->MoveNailMethod();
  }

  int InLevel() const { return currency->inGameCoinContainer.currentPreciseCoin; }
};

TEST_F(MoneyMultiplierTest, BaseIsTheLargerOfFiftyAndTheLevelCoinsAndIsWrittenIntoThem) {
  // 50 is the floor: 0 and 30 are raised to it, 50 lies on the boundary and 120 stays as it is.
  for (const auto& [coins, base] : {std::pair{0, 50}, std::pair{30, 50}, std::pair{50, 50}, std::pair{120, 120}}) {
    SetInLevelCoins(coins);
    Build();
    EXPECT_EQ(multiplier->baseReward, base) << coins;
    EXPECT_EQ(InLevel(), base) << coins;
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentPrecise_inGameCoin"), base);
    // Removes the whole canvas, which is the panel's parent, so that no earlier multiplier is
    // alive to write to the same coins in the next pass.
    Object::DestroyImmediate(winPanel->transform()->parent()->gameObject());
  }
}

TEST_F(MoneyMultiplierTest, CoinsArrivingWhileTheNeedleSwingsRaiseTheBase) {
  SetInLevelCoins(100);
  Build();
  currency->GainCurrency(true, 40);
  // The needle swings freely here, so the slot under it is not fixed in advance. The label is
  // therefore compared with the current multiplier times the new base, 100 + 40 = 140.
  engine.Simulate(1.05);
  EXPECT_EQ(multiplier->baseReward, 140);
  EXPECT_EQ(label->text(), "+" + std::to_string(static_cast<int>(multiplier->currentMultiplier * 140)));
}

struct NeedleCase {
  const char* name;
  float counter;  // phase of the swing
  int slot;
  float needleX;
  float tilt;  // degrees about the forward axis
};

TEST_F(MoneyMultiplierTest, NeedleChoosesTheSlotUnderItAndOffersItsMultiple) {
  SetInLevelCoins(120);
  Build();
  // The needle's place is t = 0.5 + 0.5 * sin(2 * pi * counter), from 0 at the left end to 1 at
  // the right. Five slots are each 0.2 wide, so index 3 begins at t = 0.6, where the sine is 0.2.
  // Solved for the counter, that is asin(0.2) / (2 * pi), about 0.032.
  const float tSixTenths = std::asin(0.2f) / (2.f * Mathf::PI);  // t = 0.6, the edge of slots 3 and 4
  // x is -300 + 600 * t, so 60 at t = 0.6, and the tilt is -23 degrees times the sine, -23 * 0.2 =
  // -4.6. The added 0.0001 puts the needle just past the edge, so rounding does not decide between
  // index 2 and 3.
  const NeedleCase cases[] = {
      {"middle", 0.f, 2, 0.f, 0.f},
      {"right end", 0.25f, 4, 300.f, -23.f},
      {"left end", 0.75f, 0, -300.f, 23.f},
      {"edge of the fourth slot", tSixTenths + 0.0001f, 3, 60.f, -4.6f},
  };
  // The base of 120 times 1, 2, 3, 2 and 1, by slot index.
  const int payout[] = {120, 240, 360, 240, 120};
  for (const NeedleCase& c : cases) {
    NeedleAt(c.counter);
    EXPECT_EQ(multiplier->currentIndex, c.slot) << c.name;
    EXPECT_EQ(label->text(), "+" + std::to_string(payout[c.slot])) << c.name;
    EXPECT_NEAR(multiplier->nail->localPosition().x, c.needleX, 0.5f) << c.name;
    float tilt = multiplier->nail->localEulerAngles().z;
    // Euler angles can come back in the range 0 to 360: a tilt of -23 then reads as 337 and is
    // turned back before the comparison.
    if (tilt > 180.f) tilt -= 360.f;
    EXPECT_NEAR(tilt, c.tilt, 0.2f) << c.name;
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(multiplier->multipliers[i]->selectedImage->enabled(), i == c.slot) << c.name << " slot " << i;
  }
  NeedleAt(0.f);  // the third slot's centre: grown to 1.25 times its rest scale
  EXPECT_NEAR(multiplier->multipliers[2]->transform()->localScale().x, 1.25f, 0.001f);
  // With the needle at the right end the middle slot has to be back at its rest scale, so the
  // growth does not stick or add up over swings.
  NeedleAt(0.25f);
  EXPECT_NEAR(multiplier->multipliers[2]->transform()->localScale().x, 1.f, 0.001f);
}

TEST_F(MoneyMultiplierTest, MiddleSlotIsOnOfferBeforeTheNeedleMoves) {
  SetInLevelCoins(120);
  // Neither NeedleAt nor a frame runs between Build and the checks, so the offer of 3 * 120 = 360
  // must be made on waking.
  Build();
  // Before any swing the needle stands over the middle slot (x3): its multiple is offered.
  EXPECT_EQ(multiplier->currentMultiplier, 3.f);
  EXPECT_EQ(label->text(), "+360");
}

TEST_F(MoneyMultiplierTest, WatchedAdvertisementOnTheTripleSlotPaysExactlyThreeTimesTheBase) {
  MakeFacade();
  SetInLevelCoins(120);
  Build();
  NeedleAt(0.f);
  watch->onClick.Invoke();
  watch->onClick.Invoke();  // a second click while the flow runs does nothing
  engine.Simulate(1.6);     // the needle rests, the connection is checked
  // A single entry shows that the second click did not ask for another advertisement.
  ASSERT_EQ(ads->shown, std::vector<std::string>{"Win Rewarded"});
  ads->RewardedAdWatched();
  engine.Simulate(6.0);  // the rest, the shrink, fourteen coins 0.05 s apart and the wait after them
  // A coin stands for 25 and the fraction is dropped, so 14 are thrown, worth 14 * 25 = 350. The
  // in-level total must still be the full 360, and the limiter holds that same amount as the cap.
  EXPECT_EQ(coinsThrown, 14);  // 360 / 25 = 14.4
  EXPECT_EQ(currency->inGameLimiter, 360);
  EXPECT_EQ(InLevel(), 360);
  EXPECT_EQ(states->leaves, 1);
  EXPECT_FALSE(winPanel->activeSelf());
  EXPECT_FALSE(continueButton->gameObject()->activeSelf());
}

TEST_F(MoneyMultiplierTest, AdvertisementThatEndsWithoutItsRewardLeavesWithTheBase) {
  // A failed show and a closing without the reward must end alike: the base of 120 is kept, the
  // win screen is left and no coins are thrown.
  for (const bool failed : {true, false}) {
    MakeFacade();
    SetInLevelCoins(120);
    // The first pass left the state at WinToMerge, from which an exit is not counted, so state and
    // count are both set back.
    states->CurrentState = GameState::Win;
    states->leaves = 0;
    Build();
    watch->onClick.Invoke();
    engine.Simulate(1.6);
    ASSERT_EQ(ads->shown.size(), 1u);
    failed ? ads->RewardedShowError() : ads->RewardedClosed();
    // One Tick is enough, since there is no coin burst to wait for.
    engine.Tick();
    EXPECT_EQ(states->leaves, 1) << failed;
    EXPECT_EQ(InLevel(), 120) << failed;
    EXPECT_EQ(coinsThrown, 0);
    EXPECT_FALSE(multiplier->IsBusy());
    // The ad manager goes as well, because the next pass makes its own.
    Object::DestroyImmediate(ads->gameObject());
    Object::DestroyImmediate(winPanel->transform()->parent()->gameObject());
  }
}

TEST_F(MoneyMultiplierTest, OfflineOrNothingLoadedKeepsThePanelAndSwingsAgain) {
  // Nothing is loaded in either pass; the first is offline as well, the second has a connection
  // and lacks only the advertisement.
  for (const bool online : {false, true}) {
    Reachability::Set(online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable);
    MakeFacade();
    ads->loaded = false;
    SetInLevelCoins(120);
    Build();
    watch->onClick.Invoke();
    engine.Simulate(1.6);
    EXPECT_TRUE(ads->shown.empty());
    EXPECT_EQ(states->leaves, 0);
    // Not busy, with the needle moving and the panel still open, the player can click again or
    // continue.
    EXPECT_FALSE(multiplier->IsBusy());
    EXPECT_TRUE(multiplier->isMovingNail);
    EXPECT_TRUE(winPanel->activeSelf());
    Object::DestroyImmediate(ads->gameObject());
    Object::DestroyImmediate(winPanel->transform()->parent()->gameObject());
  }
}

TEST_F(MoneyMultiplierTest, ContinueLeavesAtOnceWithTheBase) {
  // 30 coins lie under the floor of 50, so ending with 50 shows that Continue keeps the base
  // written on waking. No time is simulated: the exit has to happen within the click.
  SetInLevelCoins(30);
  Build();
  continueButton->onClick.Invoke();
  EXPECT_EQ(states->leaves, 1);
  EXPECT_EQ(InLevel(), 50);
}

TEST_F(MoneyMultiplierTest, TokenPaysTheSameBurstWithoutTheCap) {
  MakeFacade();
  // Two tokens are stored before their manager is made; one is left at the end, 2 - 1 = 1,
  // although the button is clicked twice.
  PlayerPrefs::SetInt("CurrentPrecise_skipItCount", 2);
  auto* tokens = GameObject::Create("SkipItManager")->AddComponent<SkipItManager>();
  SetInLevelCoins(120);
  // The limiter is noted before the flow because the token, unlike the advertisement, must leave
  // it unchanged. That is also why the final coins are checked to be at least 120 and not exactly
  // 360.
  const int limiter = currency->inGameLimiter;
  Build();
  GameObject* iconObject = GameObject::Create("Icon");
  auto* icon = iconObject->AddComponent<GenericSkipItIcon>();
  icon->iconObject = Ref<GameObject>(GameObject::Create("IconArt", iconObject->transform()));
  GameObject* converterObject = GameObject::Create("Converter");
  // The converter is inactive until its icon and its target, the multiplier, are set. Activating
  // it has to switch the multiplier to token mode, which skipItMode confirms before the first
  // click.
  converterObject->SetActive(false);
  auto* converter = converterObject->AddComponent<SpecificSkipItConverter>();
  converter->skipItEnabled = true;
  converter->skipItIcon = Ref<GenericSkipItIcon>(icon);
  converter->skipItConvertableObject = Ref<GameObject>(multiplier->gameObject());
  converterObject->SetActive(true);
  ASSERT_TRUE(multiplier->skipItMode);
  NeedleAt(0.f);
  watch->onClick.Invoke();
  engine.Simulate(1.6);
  // An advertisement is loaded here, yet in token mode none may be asked for.
  EXPECT_TRUE(ads->shown.empty());
  watch->onClick.Invoke();  // the token is being spent: ignored
  engine.Simulate(6.0);
  EXPECT_EQ(tokens->GetCurrentSkipIt(), 1);
  EXPECT_EQ(coinsThrown, 14);
  EXPECT_EQ(currency->inGameLimiter, limiter);
  EXPECT_GE(InLevel(), 120);
  EXPECT_EQ(states->leaves, 1);
}

}  // namespace
