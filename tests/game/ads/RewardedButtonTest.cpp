/*
 * Drives a rewarded button through its click flow and checks which callback ends it and whether
 * the button is free afterwards. On the advertisement path a click runs the pre-action, waits a
 * short delay and a connectivity answer, asks the scripted facade to show, and then waits for the
 * result the test reports. On the token path a converter puts the button in token mode and pays
 * from SkipItManager instead. Time moves only when a test steps the engine, so the order of
 * clicks, steps and reported results is what each case is about.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/UtilityRoutines.h"
#include "engine/net/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/ads/AdManagerBase.h"
#include "game/ads/GenericRewardedButton.h"
#include "game/ads/GenericSkipItConverter.h"
#include "game/ads/RewardedButtonStateBehaviour.h"
#include "game/ads/SkipItButton.h"
#include "game/economy/GenericSkipItIcon.h"
#include "game/economy/SkipItManager.h"
#include "tests/support/LogCapture.h"

using namespace quiver;
using engine::GameObject;
using engine::NetworkReachability;
using engine::Reachability;

namespace {

constexpr const char* kSkipItKey = "CurrentPrecise_skipItCount";

// A facade whose availability is a switch and whose advertisement result the test reports.
class ScriptedAds final : public AdManagerBase {
 public:
  bool loaded = true;
  std::vector<std::string> shown;
  // Records the request and reports nothing back, so the flow stays open until the test calls one
  // of the base class's result methods or the button's time-out passes.
  void ShowRewardedAd(const std::string& placement) override { shown.push_back(placement); }
  bool CheckRewardedAdLoaded(const std::string&) override { return loaded; }
};

// Counts callbacks by kind. Ends leaves out the pre-action, so a value of 1 means that the flow
// ended once, whichever way it ended.
struct Outcomes {
  int pre = 0, success = 0, showFail = 0, watchFail = 0;
  int Ends() const { return success + showFail + watchFail; }
};

class RewardedButtonTest : public ::testing::Test {
 protected:
  // Declared before the engine and so destroyed after it: PlayerPrefs holds a raw pointer to this
  // store, and scene objects may still use it while they are torn down.
  std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
  std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
  ScriptedAds* ads = nullptr;
  SkipItManager* tokens = nullptr;

  void SetUp() override {
    engine::PlayerPrefs::Use(store.get());
    // Reachability is static state, so an offline case in an earlier test would otherwise carry
    // over into this one.
    SetOnline(true);
  }

  static void SetOnline(bool online) {
    Reachability::Set(online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable);
  }
  void MakeFacade() { ads = GameObject::Create("AdManager")->AddComponent<ScriptedAds>(); }
  void MakeTokens(int stored) {
    // Stored before the manager is created, because the manager takes its count from the store as
    // it is added: the negative-count test reads the result without stepping a frame.
    engine::PlayerPrefs::SetInt(kSkipItKey, stored);
    GameObject::Create("UtilityRoutines")->AddComponent<UtilityRoutines>();
    tokens = GameObject::Create("SkipItManager")->AddComponent<SkipItManager>();
  }

  // The callbacks capture the counters by reference, so they must outlive every flow of the
  // button. The button gets an object of its own, which lets a test deactivate a converter's host
  // without hiding the button.
  GenericRewardedButton* MakeButton(Outcomes& out, const std::string& placement = "Booster") {
    GameObject* go = GameObject::Create("RewardedButton");
    auto* button = go->AddComponent<GenericRewardedButton>();
    button->placementName = placement;
    button->preAction = [&out] { ++out.pre; };
    button->successAction = [&out] { ++out.success; };
    button->showFailAction = [&out] { ++out.showFail; };
    button->watchFailAction = [&out] { ++out.watchFail; };
    return button;
  }

  // A button under a converter with its token look; both on one host object.
  GenericSkipItConverter* MakeConverter(GenericRewardedButton* button, int cost = 1, bool enabled = true) {
    GameObject* host = GameObject::Create("Converter");
    // Kept inactive while it is wired, so that the converter wakes at the final SetActive with its
    // cost, switch and references already in place.
    host->SetActive(false);
    GameObject* look = GameObject::Create("AdLook", host->transform());
    auto* state = look->AddComponent<RewardedButtonStateBehaviour>();
    GameObject* iconGo = GameObject::Create("Icon", host->transform());
    auto* icon = iconGo->AddComponent<GenericSkipItIcon>();
    icon->iconObject = engine::Ref<GameObject>(GameObject::Create("IconArt", iconGo->transform()));
    auto* converter = host->AddComponent<GenericSkipItConverter>();
    converter->skipItCost = cost;
    converter->skipItEnabled = enabled;
    converter->skipItIcon = engine::Ref<GenericSkipItIcon>(icon);
    converter->genericRewardedButton = engine::Ref<GenericRewardedButton>(button);
    converter->rewardedButtonStateBehaviour = engine::Ref<RewardedButtonStateBehaviour>(state);
    host->SetActive(true);
    return converter;
  }

  engine::Engine& engine() { return *engine_; }
  // A fresh scene for the next case of a table.
  void Fresh() {
    // The old engine is destroyed before the new one is built; assigning directly would have both
    // alive for a moment. The ads and tokens pointers are stale from here until MakeFacade and
    // MakeTokens set them again.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    engine::PlayerPrefs::Use(store.get());  // the store lasts across the scenes
  }
  void Seconds(double s) { engine_->Simulate(s); }
};

// ---------------------------------------------------------------- advertisement path

enum class Result { None, Success, Fail, Escape, Displaced, NoAnswer };

// The three numbers are the expected callback counts, and they add up to 1 in each row. The line
// between the failures is the request to show: being offline or having nothing loaded stops the
// flow before it and counts as showFail, while an error reported after it counts as watchFail.
struct FlowCase {
  const char* name;
  bool online;
  bool loaded;
  Result result;
  int success, showFail, watchFail;
  const char* message;  // logged reason or shown text; empty: none expected
};

TEST_F(RewardedButtonTest, EveryFlowEndsInExactlyOneCallbackAndFreesTheButton) {
  const FlowCase cases[] = {
      {"watched", true, true, Result::Success, 1, 0, 0, ""},
      {"show failed", true, true, Result::Fail, 0, 0, 1, ""},
      {"closed early", true, true, Result::Escape, 0, 0, 1, ""},
      {"offline", false, true, Result::None, 0, 1, 0, ""},
      {"nothing loaded", true, false, Result::None, 0, 1, 0, ""},
      // Another flow takes the listener place: this one's result never comes.
      {"listener displaced", true, true, Result::Displaced, 0, 0, 1, ""},
      {"result never comes", true, true, Result::NoAnswer, 0, 0, 1, "no advertisement result"},
  };
  for (const FlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // Created after Fresh, so messages from tearing down the previous case's scene cannot satisfy
    // this case's check.
    testing_support::LogCapture logs;
    SetOnline(c.online);
    MakeFacade();
    ads->loaded = c.loaded;
    Outcomes out;
    GenericRewardedButton* button = MakeButton(out);
    // Five seconds lets one case reach the time-out and keeps the others clear of it: the
    // unanswered case runs 0.5 + 6.0 s, the others end within 0.5 + 0.2 s and so must end for
    // their own reason.
    button->adResultWaitTimeout = 5.f;
    // One frame lets the new components start before the click.
    engine().StepFrames(1);
    button->OnClickRewarded();
    engine().Simulate(0.5);  // click delay and the connectivity answer
    if (c.online && c.loaded) {
      ASSERT_EQ(ads->shown.size(), 1u);
      EXPECT_EQ(ads->shown[0], "Booster");
      EXPECT_TRUE(button->IsBusy());
    } else {
      EXPECT_TRUE(ads->shown.empty());
    }
    struct Other final : engine::Behaviour, IAdCompleted {
      void OnAdComplete(AdCompleteStatus) override {}
    };
    auto& other = *GameObject::Create("other listener")->AddComponent<Other>();
    switch (c.result) {
      case Result::Success: ads->RewardedAdWatched(); break;
      case Result::Fail: ads->RewardedShowError(); break;
      case Result::Escape: ads->RewardedClosed(); break;
      case Result::Displaced: ads->SetAdCompletedListener(&other); break;
      default: break;
    }
    engine().Simulate(c.result == Result::NoAnswer ? 6.0 : 0.2);
    EXPECT_EQ(out.pre, 1);
    EXPECT_EQ(out.success, c.success);
    EXPECT_EQ(out.showFail, c.showFail);
    EXPECT_EQ(out.watchFail, c.watchFail);
    EXPECT_FALSE(button->IsBusy());
    if (*c.message) EXPECT_TRUE(logs.Contains(c.message));
    // Takes the displacing listener off again, so the late result below does not go to it.
    if (c.result == Result::Displaced) ads->SetAdCompletedListener(nullptr);
    // A late result for an ended flow changes nothing.
    ads->RewardedAdWatched();
    engine().StepFrames(2);
    // Checks the sum and not one counter, so a second callback of any kind would fail the case.
    EXPECT_EQ(out.Ends(), 1);
  }
}

// The pre-action count shows how many clicks were accepted. The second click falls in the click
// delay and the third comes while the advertisement is awaited, so both guards are covered and the
// count stays at 1.
TEST_F(RewardedButtonTest, ClicksWhileAFlowRunsAreIgnored) {
  MakeFacade();
  Outcomes out;
  GenericRewardedButton* button = MakeButton(out);
  engine().StepFrames(1);
  button->OnClickRewarded();
  button->OnClickRewarded();
  Seconds(0.5);
  button->OnClickRewarded();
  EXPECT_EQ(out.pre, 1);
  ads->RewardedAdWatched();
  Seconds(0.2);
  EXPECT_EQ(out.success, 1);
  button->OnClickRewarded();  // free again
  // No frame has run since the click: the pre-action is called within OnClickRewarded itself.
  EXPECT_EQ(out.pre, 2);
}

// Owners hide their buttons when their moment ends (a roll ends, a life runs out), also while the
// advertisement is on its way: a result that arrives later still ends the flow in its callback.
TEST_F(RewardedButtonTest, AButtonHiddenMidFlowStillEndsInItsCallback) {
  enum class HiddenWhen { BeforeTheAdvertisement, WhileItShows, DuringThePostDelay };
  struct Case {
    const char* name;
    HiddenWhen when;
    Result result;
    int success, watchFail;
  };
  // A button hidden before the request ends in no callback at all, since nothing was shown that
  // could be rewarded or missed. Once the advertisement is up, the reported result decides, hidden
  // or not.
  const Case cases[] = {
      {"hidden before the advertisement", HiddenWhen::BeforeTheAdvertisement, Result::None, 0, 0},
      {"watched while hidden", HiddenWhen::WhileItShows, Result::Success, 1, 0},
      {"closed early while hidden", HiddenWhen::WhileItShows, Result::Escape, 0, 1},
      {"failed while hidden", HiddenWhen::WhileItShows, Result::Fail, 0, 1},
      {"hidden after the reward", HiddenWhen::DuringThePostDelay, Result::Success, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    MakeFacade();
    Outcomes out;
    GenericRewardedButton* button = MakeButton(out);
    engine().StepFrames(1);
    button->OnClickRewarded();
    if (c.when == HiddenWhen::BeforeTheAdvertisement) {
      Seconds(0.05);  // within the click delay
      button->gameObject()->SetActive(false);
      EXPECT_TRUE(ads->shown.empty());
    } else {
      Seconds(0.5);
      ASSERT_EQ(ads->shown.size(), 1u);
      // Hidden before the result is reported, so the result has to reach a button whose object is
      // inactive.
      if (c.when == HiddenWhen::WhileItShows) button->gameObject()->SetActive(false);
      switch (c.result) {
        case Result::Success: ads->RewardedAdWatched(); break;
        case Result::Fail: ads->RewardedShowError(); break;
        case Result::Escape: ads->RewardedClosed(); break;
        default: break;
      }
      if (c.when == HiddenWhen::DuringThePostDelay) {
        engine().StepFrames(1);  // the flow has the reward and waits its short delay
        // Zero here proves that the reward is still waiting out the delay. Hiding the button now
        // must not lose it, and the count has to reach 1 below.
        EXPECT_EQ(out.success, 0);
        button->gameObject()->SetActive(false);
      }
    }
    Seconds(0.2);
    EXPECT_EQ(out.success, c.success);
    EXPECT_EQ(out.watchFail, c.watchFail);
    EXPECT_EQ(out.showFail, 0);
    EXPECT_FALSE(button->IsBusy());
    // An ended flow must leave the listener place, or the next result would be delivered to a
    // button that no longer waits for one.
    EXPECT_EQ(ads->onAddCompleteListener, nullptr);
    button->gameObject()->SetActive(true);
    button->OnClickRewarded();  // free again
    EXPECT_EQ(out.pre, 2);
  }
}

TEST_F(RewardedButtonTest, AHiddenFlowWhoseResultCanNoLongerComeIsLetGoOnTheNextClick) {
  MakeFacade();
  Outcomes out;
  GenericRewardedButton* button = MakeButton(out);
  engine().StepFrames(1);
  button->OnClickRewarded();
  Seconds(0.5);
  button->gameObject()->SetActive(false);
  struct Other final : engine::Behaviour, IAdCompleted {
    void OnAdComplete(AdCompleteStatus) override {}
  };
  // With another listener in place, this button's result can no longer arrive. Nothing tells the
  // hidden button so; it finds out on its next click.
  ads->SetAdCompletedListener(GameObject::Create("other flow")->AddComponent<Other>());
  button->gameObject()->SetActive(true);
  EXPECT_TRUE(button->IsBusy()) << "its advertisement may still be on screen";
  button->OnClickRewarded();
  // Both counts change within the single click: the old flow is closed as a watch failure and the
  // new one runs its pre-action, without a frame in between.
  EXPECT_EQ(out.watchFail, 1);
  EXPECT_EQ(out.pre, 2) << "the click starts a new flow";
}

// A game scene started without the loading scene has no facade, in every build.
TEST_F(RewardedButtonTest, WithoutAFacadeEveryRewardedActionSucceeds) {
  // MakeFacade is left out on purpose, so the button finds no ad manager and has to take the
  // success path without showing anything.
  Outcomes out;
  GenericRewardedButton* button = MakeButton(out);
  engine().StepFrames(1);
  button->OnClickRewarded();
  Seconds(0.3);
  EXPECT_EQ(out.success, 1);
  EXPECT_EQ(out.showFail, 0);
  EXPECT_FALSE(button->IsBusy());
}

// ---------------------------------------------------------------- tokens

TEST_F(RewardedButtonTest, OneTokenPaysOnceAndTheButtonReturnsToItsAdvertisementLook) {
  MakeFacade();
  MakeTokens(1);
  Outcomes out;
  GenericRewardedButton* button = MakeButton(out);
  GenericSkipItConverter* converter = MakeConverter(button);
  engine().StepFrames(1);
  EXPECT_TRUE(converter->isSkipItConverted);
  EXPECT_TRUE(button->skipItMode);

  button->OnClickRewarded();
  // The lock is taken in the click, before any token is spent, and held until the success
  // callback, so another click cannot pay a second time in between.
  EXPECT_TRUE(button->useLock);
  engine().StepFrames(2);
  EXPECT_EQ(tokens->GetCurrentSkipIt(), 0);
  // The fallback of -5 differs from the expected 0, so a missing key would fail. The spend is
  // therefore in the store before the reward is given.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(kSkipItKey, -5), 0);
  EXPECT_EQ(out.success, 0);  // success 0.3 s after the spend
  Seconds(0.32);
  EXPECT_EQ(out.success, 1);
  EXPECT_FALSE(button->useLock);
  EXPECT_TRUE(converter->isSkipItConverted);  // the look returns 0.4 s after the spend
  Seconds(0.1);
  EXPECT_FALSE(converter->isSkipItConverted);
  EXPECT_FALSE(button->skipItMode);
  EXPECT_TRUE(ads->shown.empty());
}

TEST_F(RewardedButtonTest, TwoConvertersClickedInOneFrameForOneTokenGiveOneReward) {
  MakeFacade();
  MakeTokens(1);
  Outcomes a, b;
  GenericRewardedButton* first = MakeButton(a);
  GenericRewardedButton* second = MakeButton(b);
  MakeConverter(first);
  GenericSkipItConverter* late = MakeConverter(second);
  engine().StepFrames(1);
  // Both clicks are accepted while the count is still 1, because the spend comes after the click
  // and not in it. The manager's refusal of the second spend is what keeps this to one reward.
  first->OnClickRewarded();
  second->OnClickRewarded();
  Seconds(1.0);
  // The sum leaves open which of the two buttons wins the token.
  EXPECT_EQ(a.success + b.success, 1);
  EXPECT_EQ(tokens->GetCurrentSkipIt(), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(kSkipItKey, -5), 0);
  EXPECT_FALSE(first->IsBusy() || first->useLock);
  EXPECT_FALSE(second->IsBusy() || second->useLock);
  EXPECT_FALSE(late->isSkipItConverted);
  // The loser's next click shows an advertisement.
  second->OnClickRewarded();
  Seconds(0.5);
  // Exactly one request also shows that neither of the earlier clicks fell through to an
  // advertisement.
  EXPECT_EQ(ads->shown.size(), 1u);
}

// Token and reward must go together. Starting from 2 tokens, stopping before the spend leaves 2
// and gives no reward, and stopping after it leaves 1 and still gives the reward.
struct HostCase {
  const char* name;
  int framesBeforeDeactivation;  // 0: before the spend; 2: during the post-spend wait
  int tokensLeft;
  int successes;
};

TEST_F(RewardedButtonTest, DeactivatingTheHostDuringTheSpendNeverLosesAToken) {
  const HostCase cases[] = {
      {"before the spend", 0, 2, 0},
      {"after the spend", 2, 1, 1},
  };
  for (const HostCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    MakeFacade();
    MakeTokens(2);
    Outcomes out;
    GenericRewardedButton* button = MakeButton(out);
    GenericSkipItConverter* converter = MakeConverter(button);
    engine().StepFrames(1);
    button->OnClickRewarded();
    // With 0 no frame runs, so the host goes inactive right after the click, before the spend.
    engine().StepFrames(c.framesBeforeDeactivation);
    // Only the converter's host is switched off; the button stays active and must end up free
    // although its converter stopped midway.
    converter->gameObject()->SetActive(false);
    engine().Simulate(1.0);
    EXPECT_EQ(tokens->GetCurrentSkipIt(), c.tokensLeft);
    EXPECT_EQ(out.success, c.successes);
    EXPECT_FALSE(button->IsBusy() || button->useLock);
  }
}

TEST_F(RewardedButtonTest, TooFewTokensForTheCostReturnToTheAdvertisementWithoutSpending) {
  MakeFacade();
  MakeTokens(0);
  Outcomes out;
  GenericRewardedButton* button = MakeButton(out);
  GenericSkipItConverter* converter = MakeConverter(button, 3);
  engine().StepFrames(1);
  EXPECT_FALSE(converter->isSkipItConverted);
  tokens->AddSkipIt(2);  // the update looks at the count alone
  EXPECT_TRUE(converter->isSkipItConverted);
  // The look promises a token payment, but 2 tokens do not cover the cost of 3. The spend is
  // refused, the count stays at 2 and the look goes back; this click brings neither a reward nor
  // an advertisement.
  button->OnClickRewarded();
  Seconds(0.5);
  EXPECT_EQ(tokens->GetCurrentSkipIt(), 2);
  EXPECT_EQ(out.success, 0);
  EXPECT_FALSE(converter->isSkipItConverted);
  EXPECT_FALSE(button->IsBusy() || button->useLock);
  EXPECT_TRUE(ads->shown.empty());
}

TEST_F(RewardedButtonTest, DisabledTokensKeepTheAdvertisementLook) {
  MakeFacade();
  MakeTokens(5);
  Outcomes out;
  GenericRewardedButton* button = MakeButton(out);
  // Five tokens would cover the cost of 1, so the disabled switch alone accounts for the
  // advertisement look.
  GenericSkipItConverter* converter = MakeConverter(button, 1, false);
  engine().StepFrames(1);
  EXPECT_FALSE(converter->isSkipItConverted);
  EXPECT_FALSE(button->skipItMode);
}

TEST_F(RewardedButtonTest, TheStoredCountIsNeverNegative) {
  // Must exist before MakeTokens, since the warning is logged while the manager reads the stored
  // count.
  testing_support::LogCapture logs;
  MakeTokens(-3);
  EXPECT_EQ(tokens->GetCurrentSkipIt(), 0);
  EXPECT_TRUE(logs.Contains("negative"));
  EXPECT_FALSE(tokens->SpendSkipIt(1));
  // A negative spend is refused as well; subtracting -1 would otherwise add a token.
  EXPECT_FALSE(tokens->SpendSkipIt(-1));
  tokens->AddSkipIt(5);
  // Spending the exact balance is allowed: 0 + 5 - 5 leaves 0, which is also what the store holds.
  EXPECT_TRUE(tokens->SpendSkipIt(5));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(kSkipItKey, -5), 0);
}

TEST_F(RewardedButtonTest, ASkipItButtonPaysOnce) {
  MakeTokens(2);
  Outcomes out;
  GenericRewardedButton* button = MakeButton(out);
  auto* skip = GameObject::Create("SkipIt")->AddComponent<SkipItButton>();
  skip->skipItEnabled = true;
  skip->genericRewardedButton = engine::Ref<GenericRewardedButton>(button);
  engine().StepFrames(1);
  skip->UseSkipIt();
  skip->UseSkipIt();
  // No time has passed: this button pays at once, unlike the converter with its 0.3 s wait. The
  // second call is ignored although a token is left, so the count goes from 2 to 1 and not to 0.
  EXPECT_EQ(out.success, 1);
  EXPECT_EQ(tokens->GetCurrentSkipIt(), 1);
}

}  // namespace
