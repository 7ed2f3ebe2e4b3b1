/*
 * Drives the screen cover's fades and the leaving of a level in a simulated engine, where time
 * passes only when a test ticks or simulates it. The first half starts fades on canvas groups and
 * checks how long they take, where alpha stands on the way and whether the end callback runs. The
 * second half loads the scene through the scene manager, so that pressing a button can fade, move
 * coins and load it again. Handles to the old and the new scene are kept apart so that both sides
 * of a reload can be checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"
#include "tests/game/states/EconomyScene.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace quiver;
using economy_test::BuildEconomyScene;
using economy_test::EconomyScene;

namespace {

class FadeTest : public testing_support::EngineFixture {
 protected:
  EconomyScene s;

  void SetUp() override {
    s = BuildEconomyScene();
  }

  // Simulated seconds until `done` holds, frame by frame (at most `limit`).
  double SecondsUntil(const std::function<bool()>& done, double limit = 5.0) {
    // The condition is tested before the first tick, so one that already holds gives 0 seconds and
    // runs no frame.
    const double start = Time::timeAsDouble();
    while (!done() && Time::timeAsDouble() - start < limit) engine.Tick();
    // On a timeout this is about `limit`, so a fade that never ends fails the caller's comparison
    // instead of hanging the test.
    return Time::timeAsDouble() - start;
  }
};

TEST_F(FadeTest, NewSceneStartsCovered) { EXPECT_FLOAT_EQ(s.cover->alpha(), 1.f); }

struct FadeCase {
  std::string name;
  float startAlpha;
  bool fadeIn;
  // A negative value selects the default, which is 0.8 s for a full fade from 0 to 1.
  float customDuration;
  // The full duration times the alpha still to cover: from 0.5 up to 1 it is 0.5 x 0.8 = 0.4 s,
  // from 0.25 down to 0 it is 0.2 s.
  double expectedSeconds;
};

class FadeTiming : public FadeTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTiming, FadeTakesTheRemainingShareOfItsDuration) {
  const FadeCase& c = GetParam();
  s.cover->SetAlpha(c.startAlpha);
  int ended = 0;
  s.background->SlowSet(s.cover, c.fadeIn, [&] { ++ended; }, c.customDuration);
  const double seconds = SecondsUntil([&] { return ended > 0; });
  // The end is only noticed at a frame boundary, so one and a half frames of 1/60 s (0.025 s) are
  // allowed either way.
  EXPECT_NEAR(seconds, c.expectedSeconds, 1.5 / 60.0);
  EXPECT_EQ(ended, 1);
  EXPECT_FLOAT_EQ(s.cover->alpha(), c.fadeIn ? 1.f : 0.f);
  EXPECT_FALSE(s.background->IsFading(s.cover));
  // Another second without a fade shows that the callback is not repeated later.
  engine.Simulate(1.0);
  EXPECT_EQ(ended, 1);
}

// The last case has no alpha left to cover, yet its callback must still run once.
INSTANTIATE_TEST_SUITE_P(Cover, FadeTiming,
                         ::testing::Values(FadeCase{"InFromTransparent", 0.f, true, -1.f, 0.8},
                                           FadeCase{"InFromHalfVisible", 0.5f, true, -1.f, 0.4},
                                           FadeCase{"OutFromOpaque", 1.f, false, -1.f, 0.8},
                                           FadeCase{"OutFromQuarterVisible", 0.25f, false, -1.f, 0.2},
                                           FadeCase{"CustomDuration", 0.f, true, 2.f, 2.0},
                                           FadeCase{"AlreadyThereEndsAtOnce", 1.f, true, -1.f, 0.0}),
                         [](const ::testing::TestParamInfo<FadeCase>& info) { return info.param.name; });

TEST_F(FadeTest, AlphaFollowsTheCurveOnTheWay) {
  s.cover->SetAlpha(0.f);
  s.background->BackgroundSlowSet(true);
  // Half of the 0.8 s puts alpha at the middle of the curve, 0.5.
  engine.Simulate(0.4);
  EXPECT_NEAR(s.cover->alpha(), 0.5f, 0.03f);
  s.background->BackgroundSlowSet(false);  // replaces the fade in, from where it stands
  // The way back from 0.5 takes 0.4 s, so half of it leaves 0.25. A fade restarted from full alpha
  // would stand much higher.
  engine.Simulate(0.2);
  EXPECT_NEAR(s.cover->alpha(), 0.25f, 0.03f);
}

TEST_F(FadeTest, ReplacedFadeNeverCallsItsEnd) {
  s.cover->SetAlpha(0.f);
  int firstEnded = 0;
  int secondEnded = 0;
  s.background->BackgroundSlowSet(true, [&] { ++firstEnded; });
  engine.Simulate(0.2);
  s.background->BackgroundSlowSet(false, [&] { ++secondEnded; });
  // Long enough for both fades to finish, so a first callback that was still waiting would show up
  // in the count.
  engine.Simulate(2.0);
  EXPECT_EQ(firstEnded, 0);
  EXPECT_EQ(secondEnded, 1);
  EXPECT_FLOAT_EQ(s.cover->alpha(), 0.f);
}

// The callback runs while its own fade is being finished, so the clean-up of the old fade must not
// remove the new one registered for the same group.
TEST_F(FadeTest, EndCallbackMayStartTheNextFadeOfTheSameGroup) {
  s.cover->SetAlpha(0.f);
  int outEnded = 0;
  s.background->BackgroundSlowSet(true, [&] { s.background->BackgroundSlowSet(false, [&] { ++outEnded; }); });
  // The fade in ends at 0.8 s, which leaves the fade out about 0.1 s old and still running here.
  engine.Simulate(0.9);
  EXPECT_TRUE(s.background->IsFading(s.cover));
  engine.Simulate(1.0);
  EXPECT_EQ(outEnded, 1);
}

// The two groups run in opposite directions and meet at 0.5 half way. A single shared fade slot
// would leave one of them at its start value.
TEST_F(FadeTest, GroupsFadeIndependently) {
  CanvasGroup* other = GameObject::Create("Panel")->AddComponent<CanvasGroup>();
  other->SetAlpha(0.f);
  s.cover->SetAlpha(1.f);
  s.background->SlowSet(other, true);
  s.background->BackgroundSlowSet(false);
  engine.Simulate(0.4);
  EXPECT_NEAR(other->alpha(), 0.5f, 0.03f);
  EXPECT_NEAR(s.cover->alpha(), 0.5f, 0.03f);
}

TEST_F(FadeTest, DestroyedGroupEndsItsFadeWithoutItsCallback) {
  // Created before the fade so that it catches what is logged when the group disappears.
  testing_support::LogCapture log;
  CanvasGroup* other = GameObject::Create("Panel")->AddComponent<CanvasGroup>();
  other->SetAlpha(0.f);
  int ended = 0;
  s.background->SlowSet(other, true, [&] { ++ended; });
  engine.Simulate(0.2);
  // The fade is about a quarter done, so it still holds the group when the object goes.
  Object::Destroy(other->gameObject());
  engine.Simulate(1.0);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(log.Contains("destroyed"));
}

// Leaving a level: the cover fades in over 0.8 s, the coins move in the same frame, the next
// scene load starts the in-level counter from zero.
class ReloadTest : public FadeTest {
 protected:
  // Filled by the scene builder at each load, while `s` keeps the handles of the scene the test
  // began with.
  EconomyScene next;
  int loads = 0;

  // The base set-up is not called: the scene comes from the registered builder, so a reload goes
  // through the same path as the first load.
  void SetUp() override {
    SceneManager::RegisterScene(0, "Loading", [](Scene&) {});
    SceneManager::RegisterScene(1, "Game", [this](Scene&) {
      next = BuildEconomyScene();
      ++loads;
    });
    SceneManager::LoadScene(1);
    // The requested load is carried out by this frame, and `next` is only filled after it.
    engine.Tick();
    s = next;
    ASSERT_EQ(loads, 1);
    s.states->MergeStart();
    engine.Simulate(1.0);  // the cover has faded out
    ASSERT_FLOAT_EQ(s.cover->alpha(), 0.f);
  }
};

struct LeaveCase {
  std::string name;
  GameStatesController::State from;
  // A pointer to member, because the cases are built before a scene exists. Each test applies it
  // to its own `s`.
  Button* EconomyScene::*button;
  // The state expected straight after the press, before the cover has faded in.
  GameStatesController::State leaving;
};

class LeaveLevel : public ReloadTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveLevel, CoversMovesTheCoinsAndReloadsWithAnEmptyInLevelCounter) {
  const LeaveCase& c = GetParam();
  // A Ref tests false once its object is destroyed, which a raw pointer could not tell.
  const Ref<CurrencyManager> old(s.currency);
  // The flag picks the counter: false pays the total, true the in-level one. Leaving must add them
  // up, 1000 + 340 = 1340.
  s.currency->GainCurrency(false, 1000);
  s.currency->GainCurrency(true, 340);
  s.states->CurrentState = c.from;
  (s.*c.button)->onClick.Invoke();
  EXPECT_EQ(s.states->CurrentState, c.leaving);
  EXPECT_EQ(s.currency->totalCoinContainer.currentPreciseCoin, 1340);  // in the same frame
  // The total is also stored at once, since the next scene's coin service has to find it again.
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentPrecise_totalCoin"), 1340);
  (s.*c.button)->onClick.Invoke();  // a second press finds the state changed: no second transfer
  EXPECT_EQ(s.currency->totalCoinContainer.currentPreciseCoin, 1340);

  // Half of the 0.8 s cover fade: the screen is half covered and nothing may have been loaded yet.
  engine.Simulate(0.4);
  EXPECT_NEAR(s.cover->alpha(), 0.5f, 0.03f);
  EXPECT_EQ(loads, 1);
  // Now 0.85 s after the press, just past the end of the fade that triggers the load.
  engine.Simulate(0.45);
  ASSERT_EQ(loads, 2);
  EXPECT_FALSE(old);  // the old scene's coin service ended with it

  CurrencyManager* fresh = CurrencyManager::I();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->totalCoinContainer.currentPreciseCoin, 1340);
  EXPECT_EQ(fresh->inGameCoinContainer.currentPreciseCoin, 0);
  // The default of -1 tells a stored zero from a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentPrecise_inGameCoin", -1), 0);
  EXPECT_EQ(next.inGameText->text(), "0");
  // The new scene starts under an opaque cover, so there is no flash between the old cover and the
  // new one.
  EXPECT_FLOAT_EQ(next.cover->alpha(), 1.f);
  EXPECT_EQ(next.states->CurrentState, GameStatesController::State::Merge);
}

using State = GameStatesController::State;
INSTANTIATE_TEST_SUITE_P(
    Buttons, LeaveLevel,
    ::testing::Values(LeaveCase{"WinContinue", State::Win, &EconomyScene::winToBefore, State::WinToMerge},
                      LeaveCase{"RestartFromRun", State::Runner, &EconomyScene::restart, State::Restart},
                      LeaveCase{"RestartFromShooting", State::FPS, &EconomyScene::restart, State::Restart},
                      LeaveCase{"FailContinue", State::Lose, &EconomyScene::failContinue, State::LoseToMerge}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

TEST_F(ReloadTest, ButtonsOutsideTheirStatesDoNothing) {
  s.currency->GainCurrency(true, 340);
  for (Button* b : {s.winToBefore, s.restart, s.failContinue}) b->onClick.Invoke();  // state Merge
  s.states->CurrentState = State::Win;
  // In Win only the win button may act; these two belong to the run and to a loss.
  s.restart->onClick.Invoke();
  s.failContinue->onClick.Invoke();
  // Much longer than the 0.8 s fade, so a reload started by mistake would have happened by now.
  engine.Simulate(2.0);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(s.states->CurrentState, State::Win);
  // The 340 coins stay in the in-level counter, since no press was accepted.
  EXPECT_EQ(s.currency->totalCoinContainer.currentPreciseCoin, 0);
  EXPECT_FLOAT_EQ(s.cover->alpha(), 0.f);
}

}  // namespace
