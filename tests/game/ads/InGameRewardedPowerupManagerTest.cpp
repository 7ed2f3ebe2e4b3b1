#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/UtilityRoutines.h"
#include "engine/net/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ads/AdManagerBase.h"
#include "game/ads/GenericRewardedButton.h"
#include "game/ads/IRunBoosterRewards.h"
#include "game/ads/InGameRewardedPowerupManager.h"
#include "support/EngineFixture.h"
#include "tests/support/LogCapture.h"

using namespace quiver;
using namespace engine;

namespace {

constexpr const char* kCounterKey = "runner_boost_rewarded_counter";
constexpr int kFireRate = 0, kBossPushBack = 19;

class ScriptedAds final : public AdManagerBase {
 public:
  bool loaded = true;
  std::vector<std::string> shown;
  void ShowRewardedAd(const std::string& placement) override { shown.push_back(placement); }
  bool CheckRewardedAdLoaded(const std::string&) override { return loaded; }
};

// The run's side: a level index, the types refused now, and the rewards it was asked for.
class FakeRun final : public Behaviour, public IRunBoosterRewards {
 public:
  int level = 5;
  std::vector<int> refused;
  std::vector<int> rewarded;
  int LevelIndex() const override { return level; }
  bool CheckForConditions(int type, int) override {
    return std::find(refused.begin(), refused.end(), type) == refused.end();
  }
  void GiveReward(int type, int&) override { rewarded.push_back(type); }
};

class InGameBoosterTest : public testing_support::EngineFixture {
 protected:
  ScriptedAds* ads = nullptr;
  FakeRun* run = nullptr;
  InGameRewardedPowerupManager* manager = nullptr;
  GameObject* parent = nullptr;

  void SetUp() override {
    Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    GameObject::Create("UtilityRoutines")->AddComponent<UtilityRoutines>();
    ads = GameObject::Create("AdManager")->AddComponent<ScriptedAds>();
  }

  GenericRewardedButton* MakeButton(const char* name) {
    GameObject* go = GameObject::Create(name, parent->transform());
    auto* rewarded = go->AddComponent<GenericRewardedButton>();
    rewarded->button = Ref<Button>(go->AddComponent<Button>());
    rewarded->placementName = "In Runner Boost";
    return rewarded;
  }

  // One level's scene: the manager with a fire-rate booster and a boss push-back button.
  void Level(int levelIndex, std::vector<int> refused = {}) {
    if (manager) Object::DestroyImmediate(manager->gameObject());
    if (parent) Object::DestroyImmediate(parent);
    parent = GameObject::Create("BoosterButtons");
    GameObject* go = GameObject::Create("InGameRewardedPowerupManager");
    go->SetActive(false);
    manager = go->AddComponent<InGameRewardedPowerupManager>();
    run = go->AddComponent<FakeRun>();
    run->level = levelIndex;
    run->refused = std::move(refused);
    manager->rewards = Ref<IRunBoosterRewards>(run);
    manager->boosterButtons.push_back({kFireRate, Ref<GenericRewardedButton>(MakeButton("FireRateBoosterButton")), 0});
    manager->triggerableBoosterButtons.push_back(
        {kBossPushBack, Ref<GenericRewardedButton>(MakeButton("BossPushBackBoosterButton")), 0});
    go->SetActive(true);
    engine.Tick();  // Start hides the buttons and their parent
  }

  bool Shown() const { return parent->activeSelf() && manager->boosterAdButton && manager->boosterAdButton->gameObject()->activeSelf(); }

  // The run begins and the booster's moment comes (spawnTime + 1 s).
  void RunBegins() {
    manager->OnRunnerStarted();
    engine.Simulate(manager->spawnTime + 1.1);
  }

  void Click() {
    manager->boosterAdButton->button->onClick.Invoke();
    engine.Simulate(0.2);  // the button's short rest and the connectivity answer
  }
};

TEST_F(InGameBoosterTest, CounterSkipsThreeLevelsAfterEveryAppearance) {
  struct Step {
    int level;
    int storedBefore;  // -1: leave the store as the previous level left it
    bool shown;
    int storedAfter;
  };
  const Step steps[] = {
      {2, 0, false, 0},   // below the level threshold: nothing stored
      {10, 2, false, 1},  // the stored counter runs down first
      {11, -1, false, 0},
      {12, -1, true, 3},  // shown: three levels to skip
      {13, -1, false, 2},
      {14, -1, false, 1},
      {15, -1, false, 0},
      {16, -1, true, 3},
  };
  for (const Step& s : steps) {
    if (s.storedBefore >= 0) PlayerPrefs::SetInt(kCounterKey, s.storedBefore);
    Level(s.level);
    RunBegins();
    EXPECT_EQ(Shown(), s.shown) << "level " << s.level;
    EXPECT_EQ(PlayerPrefs::GetInt(kCounterKey, -1), s.storedAfter) << "level " << s.level;
  }
}

TEST_F(InGameBoosterTest, NoOfferWithoutALoadedAdvertisementOrAnEligibleBoosterAndTheNextLevelTriesAgain) {
  {
    testing_support::LogCapture log;
    ads->loaded = false;
    Level(5);
    RunBegins();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(log.Contains("Rewarded ad not ready"));
  }
  {
    testing_support::LogCapture log;
    ads->loaded = true;
    Level(6, {kFireRate});
    RunBegins();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(log.Contains("Not available boosters"));
  }
  EXPECT_EQ(PlayerPrefs::GetInt(kCounterKey, 0), 0);
  Level(7);
  RunBegins();
  EXPECT_TRUE(Shown());
}

enum class Outcome { Watched, Closed, ShowFailed };

TEST_F(InGameBoosterTest, EveryAdvertisementOutcomeEndsTheBusyFlow) {
  struct Case {
    Outcome outcome;
    bool rewarded;
    bool stillShown;
  };
  for (const Case c : {Case{Outcome::Watched, true, false}, Case{Outcome::Closed, false, false},
                       Case{Outcome::ShowFailed, false, true}}) {
    PlayerPrefs::SetInt(kCounterKey, 0);
    ads->shown.clear();
    Level(5);
    RunBegins();
    ASSERT_TRUE(Shown());
    if (c.outcome == Outcome::ShowFailed) ads->loaded = false;
    Click();
    if (c.outcome != Outcome::ShowFailed) {
      EXPECT_TRUE(manager->busy);
      EXPECT_FALSE(manager->counting);  // the life waits for the advertisement
      c.outcome == Outcome::Watched ? ads->RewardedAdWatched() : ads->RewardedClosed();
      engine.Simulate(0.1);
    }
    EXPECT_FALSE(manager->busy);
    EXPECT_EQ(run->rewarded.size(), c.rewarded ? 1u : 0u);
    EXPECT_EQ(Shown(), c.stillShown);
    EXPECT_EQ(manager->counting, c.stillShown);  // a show failure lets the life run on
    ads->loaded = true;
  }
}

TEST_F(InGameBoosterTest, CloseActiveButtonWaitsForTheAdvertisementEvenWhenItsButtonWentAway) {
  Level(5);
  RunBegins();
  Click();
  ASSERT_TRUE(manager->busy);
  manager->CloseActiveButton();
  engine.Simulate(0.5);
  EXPECT_TRUE(Shown());  // waits while the advertisement is on its way
  // The button is switched off mid-flow: the advertisement still runs and its reward still pays.
  manager->boosterAdButton->gameObject()->SetActive(false);
  engine.Simulate(0.3);
  EXPECT_TRUE(parent->activeSelf());
  ads->RewardedAdWatched();
  engine.Simulate(0.3);
  EXPECT_FALSE(manager->busy);
  EXPECT_EQ(run->rewarded, std::vector<int>{kFireRate});
  EXPECT_FALSE(parent->activeSelf());
}

TEST_F(InGameBoosterTest, BossPushBackButtonIsUpOnceAtATimeAndItsReadinessAlwaysEnds) {
  Level(5);
  manager->TriggerShowButton(kBossPushBack);
  ASSERT_TRUE(manager->ready);
  GenericRewardedButton* push = manager->boosterAdButton.get();
  manager->TriggerShowButton(kBossPushBack);  // up already: nothing
  EXPECT_EQ(manager->boosterAdButton.get(), push);
  EXPECT_FALSE(PlayerPrefs::HasKey(kCounterKey));  // no stored counter for the boss button
  engine.Simulate(4.2);
  EXPECT_FALSE(manager->ready);  // its four-second life ended
  EXPECT_FALSE(Shown());

  // Clicked, then closed by the boss's death while the advertisement is on its way, and no result
  // ever comes: the hidden button lets its flow go after its time-out, which closes the offer.
  manager->TriggerShowButton(kBossPushBack);
  manager->boosterAdButton->adResultWaitTimeout = 3.f;
  Click();
  ASSERT_FALSE(manager->counting);
  manager->CloseActiveButton();
  manager->boosterAdButton->gameObject()->SetActive(false);
  engine.Simulate(0.3);
  EXPECT_TRUE(parent->activeSelf()) << "the advertisement may still be on screen";
  EXPECT_TRUE(manager->ready);
  engine.Simulate(3.2);
  EXPECT_FALSE(parent->activeSelf());
  EXPECT_FALSE(manager->ready);
  EXPECT_TRUE(run->rewarded.empty());
  manager->TriggerShowButton(kBossPushBack);
  EXPECT_TRUE(manager->ready);
}

TEST_F(InGameBoosterTest, RewardIsGivenOncePerButtonAndAgainForANewBossButton) {
  Level(5);
  manager->TriggerShowButton(kBossPushBack);
  manager->OnVideoWatched();
  manager->GiveReward();
  EXPECT_EQ(run->rewarded, std::vector<int>{kBossPushBack});
  engine.Simulate(4.2);
  manager->TriggerShowButton(kBossPushBack);
  manager->OnVideoWatched();
  EXPECT_EQ(run->rewarded, (std::vector<int>{kBossPushBack, kBossPushBack}));
}

}  // namespace
