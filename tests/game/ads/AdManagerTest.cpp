/*
 * Drives the advertisement facade against a fake SDK on simulated time. The tests raise the SDK's
 * events by hand and read the outcome from four places: the fake's list of shown advertisements,
 * the interstitialPast flag that lets the game flow go on, the reports a rewarded listener
 * received, and the connectivity broadcasts. A change of reachability reaches the facade through a
 * check that completes in a later frame, so tests step the engine between setting the network and
 * reading the answer. Events and timers share the facade's state, so cases that run in a loop
 * either build a new facade or reset it first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/net/Reachability.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/ads/AdManager.h"
#include "game/states/GameStatesController.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "tests/game/ads/AdTestKit.h"

using namespace quiver;
using brisvane::AdType;
using brisvane::BrisvaneAdvertising;
using engine::GameObject;
using engine::NetworkReachability;
using engine::Reachability;

namespace {

// Listeners are scene objects (the rewarded button, the board's rewarded request).
struct RecordingListener final : engine::Behaviour, IAdCompleted {
  std::vector<AdCompleteStatus> reports;
  void OnAdComplete(AdCompleteStatus status) override { reports.push_back(status); }
};
// The component belongs to its scene object, so the reference holds until that object is
// destroyed.
RecordingListener& MakeListener() { return *engine::GameObject::Create("listener")->AddComponent<RecordingListener>(); }

// A listener that is a scene object, as the rewarded button is.
class ListenerBehaviour final : public engine::Behaviour, public IAdCompleted {
 public:
  // Points to a vector outside the component, so that the reports can still be read after the
  // component is destroyed. It must be set before the first report.
  std::vector<AdCompleteStatus>* reports = nullptr;
  void OnAdComplete(AdCompleteStatus status) override { reports->push_back(status); }
};

class AdManagerTest : public testing_support::EngineFixture {
 protected:
  // The broadcaster is static and takes a weak_ptr, while its handler captures this fixture. The
  // owner expires together with the fixture, which marks the subscription as over.
  std::shared_ptr<int> listenerOwner = std::make_shared<int>(0);
  std::vector<bool> broadcasts;
  // As a member it is constructed before SetUp runs, so the fake is in place when AdManager is
  // created.
  startup_test::SdkAdvertising sdk;
  AdManager* ads = nullptr;
  GameStatesController* states = nullptr;

  void SetUp() override {
    states = GameObject::Create("GameStates")->AddComponent<GameStatesController>();
    ads = GameObject::Create("AdManager")->AddComponent<AdManager>();
    AdManagerBase::networkStateBroadcaster.Add(std::weak_ptr<const void>(listenerOwner),
                                               [this](bool online) { broadcasts.push_back(online); });
    engine.StepFrames(1);  // Start: subscriptions and the regular checks
  }

  // Changes what the platform reports, not what the facade believes: the cached answer stays as it
  // was until the next check completes.
  static void SetOnline(bool online) {
    Reachability::Set(online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable);
  }
  // A check that completes at the end of this frame.
  void CheckNow() {
    ads->CheckInternetConnectionAsync();
    engine.StepFrames(1);
  }
};

// ---------------------------------------------------------------- interstitial pacing

struct PacingCase {
  const char* name;
  int levelIndex;
  bool online;
  bool loaded;
  AdType closedBefore;          // an advertisement that closed before the level end (None: none)
  double secondsSinceClose;
  bool offlineAtShow;           // the connection drops between the gate and the show
  bool expectShown;
};

TEST_F(AdManagerTest, InterstitialIsShownOnlyWhenEveryGatePasses) {
  // The rows change one condition at a time from the passing row "level 2". The 29 and 31 second
  // rows sit on either side of the 30 second cooldown, which a rewarded or interstitial close
  // starts and a banner close does not.
  const PacingCase cases[] = {
      {"level 0", 0, true, true, AdType::None, 0, false, false},
      {"level 1", 1, true, true, AdType::None, 0, false, false},
      {"level 2, first level played", 2, true, true, AdType::None, 0, false, true},
      {"level 7", 7, true, true, AdType::None, 0, false, true},
      {"offline", 2, false, true, AdType::None, 0, false, false},
      {"not loaded", 2, true, false, AdType::None, 0, false, false},
      {"rewarded closed 29 s before", 2, true, true, AdType::RewardedVideo, 29, false, false},
      {"rewarded closed 31 s before", 2, true, true, AdType::RewardedVideo, 31, false, true},
      {"interstitial closed 10 s before", 2, true, true, AdType::Interstitial, 10, false, false},
      {"interstitial closed 31 s before", 2, true, true, AdType::Interstitial, 31, false, true},
      {"banner closed just before", 2, true, true, AdType::Banner, 0, false, true},
      {"connection lost at the show", 2, true, true, AdType::None, 0, true, false},
  };
  for (const PacingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh facade per case: counters and cooldown start clean.
    engine::Object::DestroyImmediate(ads->gameObject());
    // The old facade has to be gone by now, as a second one created beside it would destroy
    // itself.
    ads = GameObject::Create("AdManager")->AddComponent<AdManager>();
    engine.StepFrames(1);
    sdk.fake->shown.clear();
    sdk.fake->available = c.loaded;
    SetOnline(c.online);
    ads->LevelLoaded(c.levelIndex);
    engine.StepFrames(1);  // the level load's connectivity check
    if (c.closedBefore != AdType::None) BrisvaneAdvertising::OnAdClosed.Invoke(c.closedBefore);
    engine.Simulate(c.secondsSinceClose);
    // The facade still holds the online answer from the level load, so it is the check made by the
    // show that has to notice the loss.
    if (c.offlineAtShow) SetOnline(false);

    // Leaving a won level, as the state machine does it.
    states->interstitialPast = false;
    // When this is false the flow doesn't wait for an advertisement at all, so nobody has to set
    // interstitialPast; the last expectation allows for that.
    const bool waits = ads->CanRequestInterstitial();
    if (waits) {
      if (ads->CheckInterstitialAdLoaded(AdManagerBase::kInterstitialPlacement))
        ads->ShowInterstitial(AdManagerBase::kInterstitialPlacement);
      else
        states->interstitialPast = true;
    }
    // ShowInterstitial checks the connection first, so the SDK is asked, or the flow released,
    // during this frame.
    engine.StepFrames(1);

    // Must stop the test on a mismatch, because back() below needs a non-empty list.
    ASSERT_EQ(sdk.fake->Shown(AdType::Interstitial), c.expectShown ? 1 : 0);
    if (c.expectShown) {
      EXPECT_EQ(sdk.fake->shown.back().second, "Level Complete");
      EXPECT_FALSE(states->interstitialPast) << "a shown interstitial holds the flow until it closes";
    } else {
      EXPECT_TRUE(!waits || states->interstitialPast) << "a skipped interstitial must never hold the flow";
    }
  }
}

TEST_F(AdManagerTest, ClosedInterstitialReleasesAndStartsCooldownFailedOneOnlyReleases) {
  SetOnline(true);
  ads->LevelLoaded(3);
  engine.StepFrames(1);

  ads->ShowInterstitial("Level Complete");
  engine.StepFrames(1);
  ASSERT_EQ(sdk.fake->Shown(AdType::Interstitial), 1);
  BrisvaneAdvertising::OnAdShowFailed.Invoke(AdType::Interstitial);
  EXPECT_TRUE(states->interstitialPast);
  EXPECT_TRUE(ads->CanRequestInterstitial()) << "a failed interstitial starts no cooldown";

  // The failure above set the flag; it is cleared so that the close below has to set it again.
  states->interstitialPast = false;
  ads->ShowInterstitial("Level Complete");
  engine.StepFrames(1);
  BrisvaneAdvertising::OnAdClosed.Invoke(AdType::Interstitial);
  EXPECT_TRUE(states->interstitialPast);
  EXPECT_FALSE(ads->CanRequestInterstitial());

  // Within the exemption the show call releases the flow at once and asks nothing.
  states->interstitialPast = false;
  ads->ShowInterstitial("Level Complete");
  EXPECT_TRUE(states->interstitialPast);
  engine.StepFrames(1);
  // Still the two earlier shows: the third call, within the cooldown, never got to the SDK.
  EXPECT_EQ(sdk.fake->Shown(AdType::Interstitial), 2);

  // Every close restarts the 30 seconds.
  engine.Simulate(20.0);
  BrisvaneAdvertising::OnAdClosed.Invoke(AdType::RewardedVideo);
  // Now 40 seconds after the interstitial closed but 20 after the rewarded one, so the gate is
  // still shut. The next 10.5 seconds bring the later close to 30.5 and open it.
  engine.Simulate(20.0);
  EXPECT_FALSE(ads->CanRequestInterstitial());
  engine.Simulate(10.5);
  EXPECT_TRUE(ads->CanRequestInterstitial());
}

// ---------------------------------------------------------------- banner

TEST_F(AdManagerTest, BannerIsRequestedOnceFromTheSecondLevelLoadAtIndexTwo) {
  struct Case {
    const char* name;
    std::vector<int> loads;
    int requestedAtLoad;  // 1-based load that requests the banner; 0: none
  };
  // Two conditions must hold at the same load: it is at least the second one, and its index is at
  // least 2. With {5, 6, 7, 8} the first load fails the count and the second passes both; with {0,
  // 1, 1, 2, 3} the index holds the banner back until the fourth.
  const Case cases[] = {
      {"first load at 5 waits for the second", {5, 6, 7, 8}, 2},
      {"indices 0 and 1 never", {0, 1, 0, 1, 1}, 0},
      {"index 2 reached on the fourth load", {0, 1, 1, 2, 3}, 4},
      {"a reload of the same level counts", {2, 2}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count of loads lives in the facade, so each case needs a new one, and the old one must
    // go first.
    engine::Object::DestroyImmediate(ads->gameObject());
    ads = GameObject::Create("AdManager")->AddComponent<AdManager>();
    sdk.fake->shown.clear();
    int requestedAt = 0;
    for (size_t i = 0; i < c.loads.size(); ++i) {
      // No frame is stepped in this loop: the banner is requested inside the call, without waiting
      // for a connectivity check.
      ads->LevelLoaded(c.loads[i]);
      if (requestedAt == 0 && sdk.fake->Shown(AdType::Banner) > 0) requestedAt = static_cast<int>(i) + 1;
    }
    EXPECT_EQ(requestedAt, c.requestedAtLoad);
    // The loop noted the first request; this total shows that later loads didn't ask again.
    EXPECT_EQ(sdk.fake->Shown(AdType::Banner), c.requestedAtLoad ? 1 : 0);
    if (c.requestedAtLoad) EXPECT_EQ(sdk.fake->shown.front().second, "Bottom");
    EXPECT_TRUE(sdk.fake->hidden.empty()) << "the game never hides its banner";
  }
}

// ---------------------------------------------------------------- rewarded listener

TEST_F(AdManagerTest, OneListenerHearsTheFirstDecidingEventOnly) {
  using S = AdCompleteStatus;
  enum class Ev { Rewarded, ClosedRewarded, FailedRewarded, ClosedBanner, FailedInterstitial };
  struct Case {
    const char* name;
    std::vector<Ev> events;
    std::vector<S> expected;
    bool cooldown;
  };
  const Case cases[] = {
      {"reward then close", {Ev::Rewarded, Ev::ClosedRewarded}, {S::SUCCESS}, true},
      {"close without reward", {Ev::ClosedRewarded}, {S::ESCAPE}, true},
      {"close then a late reward", {Ev::ClosedRewarded, Ev::Rewarded}, {S::ESCAPE}, true},
      {"show failure", {Ev::FailedRewarded}, {S::FAIL}, false},
      {"other advertisement types are ignored", {Ev::ClosedBanner, Ev::FailedInterstitial}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one facade, so a cooldown left by the previous row is ended by hand: its
    // timer is stopped and then its flag is cleared.
    ads->StopAllRoutines();
    ads->interstitialExemption = false;
    RecordingListener& listener = MakeListener();
    ads->SetAdCompletedListener(&listener);
    ads->ShowRewardedAd("Win Rewarded");
    for (Ev e : c.events) {
      switch (e) {
        case Ev::Rewarded: BrisvaneAdvertising::OnRewardedVideoAdRewarded.Invoke(); break;
        case Ev::ClosedRewarded: BrisvaneAdvertising::OnAdClosed.Invoke(AdType::RewardedVideo); break;
        case Ev::FailedRewarded: BrisvaneAdvertising::OnAdShowFailed.Invoke(AdType::RewardedVideo); break;
        case Ev::ClosedBanner: BrisvaneAdvertising::OnAdClosed.Invoke(AdType::Banner); break;
        case Ev::FailedInterstitial: BrisvaneAdvertising::OnAdShowFailed.Invoke(AdType::Interstitial); break;
      }
    }
    // The first deciding event uses up the listener. That is why a close after the reward adds no
    // ESCAPE, and a reward after the close adds no SUCCESS.
    EXPECT_EQ(listener.reports, c.expected);
    // A rewarded close starts the cooldown whether or not the reward was earned; a failed show
    // doesn't.
    EXPECT_EQ(ads->interstitialExemption, c.cooldown);
    // In the row with ignored events the listener is still waiting, so it is detached before the
    // next row.
    ads->SetAdCompletedListener(nullptr);
  }
  ASSERT_FALSE(sdk.fake->shown.empty());
  EXPECT_EQ(sdk.fake->shown.back(), std::make_pair(AdType::RewardedVideo, std::string("Win Rewarded")));
}

TEST_F(AdManagerTest, ReplacedOrDestroyedListenerIsNeverCalled) {
  RecordingListener& first = MakeListener();
  RecordingListener& second = MakeListener();
  ads->SetAdCompletedListener(&first);
  ads->SetAdCompletedListener(&second);
  BrisvaneAdvertising::OnRewardedVideoAdRewarded.Invoke();
  // A replaced listener is dropped silently: it doesn't even get ESCAPE or FAIL.
  EXPECT_TRUE(first.reports.empty());
  EXPECT_EQ(second.reports, std::vector<AdCompleteStatus>{AdCompleteStatus::SUCCESS});

  // The scene that held the listener is gone by the time the advertisement closes.
  std::vector<AdCompleteStatus> reports;
  auto* button = GameObject::Create("Button")->AddComponent<ListenerBehaviour>();
  button->reports = &reports;
  ads->SetAdCompletedListener(button);
  engine::Object::DestroyImmediate(button->gameObject());
  testing_support::LogCapture log;
  BrisvaneAdvertising::OnAdClosed.Invoke(AdType::RewardedVideo);
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(log.Contains("rewarded listener is gone"));
  // The facade lets go of the destroyed listener after noticing it, so later events find no
  // listener at all.
  EXPECT_EQ(ads->onAddCompleteListener, nullptr);
}

TEST(AdManagerBaseTest, WithoutTheSdkEverythingIsLoadedAndRewardedPaysAtOnce) {
  // Declared first, so that it exists before the objects below and is destroyed after the locals
  // that follow.
  engine::Engine engine;
  auto* states = GameObject::Create("GameStates")->AddComponent<GameStatesController>();
  auto* base = GameObject::Create("Ads")->AddComponent<AdManagerBase>();
  testing_support::LogCapture log;
  RecordingListener& listener = MakeListener();
  base->SetAdCompletedListener(&listener);
  // No frame is stepped in this test: the base class reports success and releases the flow inside
  // the calls themselves.
  base->ShowRewardedAd("Win Rewarded");
  EXPECT_EQ(listener.reports, std::vector<AdCompleteStatus>{AdCompleteStatus::SUCCESS});
  base->ShowInterstitial("Level Complete");
  EXPECT_TRUE(states->interstitialPast);
  EXPECT_TRUE(base->GetPrivacyAccepted());
  EXPECT_TRUE(base->CheckRewardedAdLoaded("x") && base->CheckInterstitialAdLoaded("x"));
  EXPECT_TRUE(log.Contains("Displaying Rewarded") && log.Contains("Displaying Interstitial"));
}

// ---------------------------------------------------------------- connectivity

TEST_F(AdManagerTest, AdvertisementsReadNotLoadedUntilAnOnlineCheckCompleted) {
  // The fixture's single frame ran Start, but the first regular check is still 30 seconds away, so
  // nothing is known yet.
  EXPECT_FALSE(ads->connectionCached);
  EXPECT_FALSE(ads->CheckRewardedAdLoaded("Spawn Arrow"));
  EXPECT_FALSE(ads->CheckInterstitialAdLoaded("Level Complete"));
  EXPECT_EQ(sdk.fake->availabilityQuestions, 0) << "an unknown or offline state never asks the SDK";

  SetOnline(true);
  CheckNow();
  EXPECT_TRUE(ads->CheckRewardedAdLoaded("Spawn Arrow"));
  sdk.fake->available = false;
  EXPECT_FALSE(ads->CheckRewardedAdLoaded("Spawn Arrow"));

  testing_support::LogCapture log;
  SetOnline(false);
  // Available again, so that the refusal below can only come from the offline answer.
  sdk.fake->available = true;
  CheckNow();
  EXPECT_TRUE(log.Contains("Error. Check internet connection!"));
  EXPECT_FALSE(ads->CheckRewardedAdLoaded("Spawn Arrow"));
  // One broadcast for each completed check, in order; the questions about loaded advertisements
  // broadcast nothing.
  EXPECT_EQ(broadcasts, (std::vector<bool>{true, false}));
}

TEST_F(AdManagerTest, CachedAnswerIsBroadcastAtOnceUntilItIsStale) {
  ads->StopAllRoutines();  // no regular check in between
  SetOnline(true);
  CheckNow();
  // Drops the broadcast made by CheckNow, leaving the one from the cached call to be seen.
  broadcasts.clear();

  engine.Simulate(10.0);
  ads->CheckInternetConnectionCached();
  EXPECT_EQ(broadcasts, std::vector<bool>{true}) << "a fresh answer is given at once";
  EXPECT_FALSE(ads->checkInternetConnecitionAsyncRoutine.IsRunning()) << "and no check starts";

  broadcasts.clear();
  SetOnline(false);
  engine.Simulate(21.0);  // 31 seconds after the check
  ads->CheckInternetConnectionCached();
  // The old "online" is not sent out even as a provisional answer; listeners hear nothing until
  // the check completes in the next frame.
  EXPECT_TRUE(broadcasts.empty()) << "a stale answer waits for the fresh check";
  engine.StepFrames(1);
  EXPECT_EQ(broadcasts, std::vector<bool>{false});
}

TEST_F(AdManagerTest, EveryCallerOfAReplacedCheckGetsTheAnswer) {
  SetOnline(false);
  std::vector<std::string> answers;
  ads->CheckInternetConnectionAsync([&](bool online) { answers.push_back(online ? "a:on" : "a:off"); });
  ads->CheckInternetConnectionAsync([&](bool online) { answers.push_back(online ? "b:on" : "b:off"); });
  // Replaces the pending check once more, this time without a callback. The two callbacks
  // collected so far must survive that and be answered in the order they were given.
  ads->CheckInternetConnectionAsync();
  engine.StepFrames(1);
  EXPECT_EQ(answers, (std::vector<std::string>{"a:off", "b:off"}));
  EXPECT_EQ(broadcasts, std::vector<bool>{false}) << "one check ran";
}

TEST_F(AdManagerTest, RegularChecksRefreshTheCacheEveryThirtyScaledSeconds) {
  SetOnline(false);
  // Together with the fixture's first frame this is still short of 30 seconds. The next 1.5
  // seconds pass that mark, and the 30.5 after them take in the second regular check.
  engine.Simulate(29.0);
  EXPECT_FALSE(ads->connectionCached);
  engine.Simulate(1.5);
  EXPECT_TRUE(ads->connectionCached);
  EXPECT_FALSE(ads->cachedConnectionState);
  SetOnline(true);
  engine.Simulate(30.5);
  EXPECT_TRUE(ads->cachedConnectionState);
}

// The rewarded flows turn the facade's answers into their on-screen messages; this drives the
// facade as they do and checks that each answer selects the right one.
TEST_F(AdManagerTest, RewardedFlowGetsTheAnswerBehindEachOfflineMessage) {
  struct Case {
    const char* name;
    bool online;
    bool loaded;
    bool failsToShow;
    const char* message;  // empty: the advertisement ran
  };
  // The offline row has an advertisement loaded, so its message can only come from the connection,
  // which is looked at before the loading state.
  const Case cases[] = {
      {"offline", false, true, false, "Network Not Found!"},
      {"online, nothing loaded", true, false, false, "Ad not loaded!"},
      {"loaded but fails to show", true, true, true, "Watch Failed"},
      {"watched", true, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetOnline(c.online);
    sdk.fake->available = c.loaded;
    // Stays in place if the callback never runs, and matches none of the expected messages.
    std::string message = "(no answer)";
    RecordingListener& listener = MakeListener();
    // The callback keeps references to locals of this loop. That holds because it runs within the
    // StepFrames below, before they go out of scope.
    ads->CheckInternetConnectionAsync([&](bool online) {
      if (!online) {
        message = "Network Not Found!";
      } else if (!ads->CheckRewardedAdLoaded("Win Rewarded")) {
        message = "Ad not loaded!";
      } else {
        ads->SetAdCompletedListener(&listener);
        ads->ShowRewardedAd("Win Rewarded");
        message = "";
      }
    });
    engine.StepFrames(1);
    // Empty means the advertisement is running, so the SDK's event that ends it is raised here. In
    // the other rows the callback already chose the message.
    if (message.empty()) {
      if (c.failsToShow) {
        BrisvaneAdvertising::OnAdShowFailed.Invoke(AdType::RewardedVideo);
      } else {
        BrisvaneAdvertising::OnRewardedVideoAdRewarded.Invoke();
      }
      ASSERT_EQ(listener.reports.size(), 1u);
      if (listener.reports[0] == AdCompleteStatus::FAIL) message = "Watch Failed";
    }
    EXPECT_EQ(message, c.message);
  }
}

TEST_F(AdManagerTest, SecondFacadeDestroysItselfAndTheFirstKeepsItsState) {
  RecordingListener& listener = MakeListener();
  ads->LevelLoaded(4);
  ads->SetAdCompletedListener(&listener);
  auto* second = GameObject::Create("AdManager (copy)")->AddComponent<AdManager>();
  // The copy destroys itself during the frames below, after which the raw pointer must not be
  // used; the Ref turns false instead.
  engine::Ref<AdManager> secondRef(second);
  engine.StepFrames(2);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(AdManagerBase::Instance.get(), ads);
  // Counts loads, not level indices: the one load of level 4 gives 1, and the copy didn't reset
  // it.
  EXPECT_EQ(ads->playedLevelCount, 1);
  // Had the copy stayed subscribed to the SDK's events, this reward would have been handled twice.
  BrisvaneAdvertising::OnRewardedVideoAdRewarded.Invoke();
  EXPECT_EQ(listener.reports, std::vector<AdCompleteStatus>{AdCompleteStatus::SUCCESS}) << "reported once, by the first";
}

TEST_F(AdManagerTest, ConsentIsTheStoredFlag) {
  EXPECT_FALSE(ads->GetPrivacyAccepted());
  // Written after the facade was created and read once already, so the answer must come from the
  // stored value at each call and not from a copy taken at the start.
  engine::PlayerPrefs::SetInt("BrisvaneGDPR", 1);
  EXPECT_TRUE(ads->GetPrivacyAccepted());
}

}  // namespace
