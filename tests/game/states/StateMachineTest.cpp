/*
 * Checks which calls move the game state controller on and from which states, when its delayed
 * steps land, and what the end of a level stores and pays. Each test writes the starting state
 * directly, calls a transition and then simulates time for the delayed part. Because the
 * registered scene rebuilds itself on every load and replaces the shared handles, tests can go on
 * after a reload. Later tests cover the paths where a reload is held up by a replaced fade or by
 * an advertisement.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/input/InputScript.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/ads/AdManagerBase.h"
#include "support/EngineFixture.h"
#include "tests/game/states/EconomyScene.h"

using namespace engine;
using namespace quiver;
using economy_test::BuildEconomyScene;
using economy_test::EconomyScene;
using State = GameStatesController::State;

namespace {

// A game scene that reloads itself like the real one: scene 1 builds the economy scene again.
class StateMachineTest : public testing_support::EngineFixture {
 protected:
  // Overwritten at every load, so after a reload it refers to the new scene. Pointers copied out
  // of it before a reload must not be used afterwards.
  EconomyScene s;
  int loads = 0;

  void SetUp() override {
    SceneManager::RegisterScene(0, "Loading", [](Scene&) {});
    SceneManager::RegisterScene(1, "Game", [this](Scene&) {
      s = BuildEconomyScene();
      ++loads;
    });
    SceneManager::LoadScene(1);
    engine.Tick();
    ASSERT_EQ(loads, 1);
    // The merge phase is started by hand, and the second that follows gives the cover time to fade
    // out before the test begins.
    s.states->MergeStart();
    engine.Simulate(1.0);
  }
};

// The states that the guard test walks through. A state added to the enum has to be added here
// too, or no transition is tried from it.
const std::set<State> kAll = {State::Merge,      State::MergeToCollect, State::CollectToRunner, State::Runner,
                              State::Lose,       State::Win,            State::WinToMerge,      State::LoseToMerge,
                              State::Restart,    State::RunnerToFPS,    State::FPS,             State::OpeningLastTreasure};

struct TransitionCase {
  std::string name;
  // A lambda rather than a method pointer, so that calls with different arguments fit the same
  // table.
  std::function<void(GameStatesController&)> call;
  std::set<State> guard;  // the states from which it acts
  State result;           // the state it leaves behind when it acts
};

class Transitions : public StateMachineTest, public ::testing::WithParamInterface<TransitionCase> {};

// Every call is tried from every listed state: from a guard state it must give the result, from
// the others it must change nothing. Restart from FPS gives Restart, but from Win the state stays
// Win.
TEST_P(Transitions, ActOnlyFromTheirGuardStates) {
  const TransitionCase& c = GetParam();
  // One scene serves the whole loop. No frame runs between the passes, so a delayed step begun by
  // one call cannot disturb the next.
  for (State from : kAll) {
    // Prints the number of the starting state with a failure, since the loop hides which pass it
    // was.
    SCOPED_TRACE(static_cast<int>(from));
    s.states->CurrentState = from;
    c.call(*s.states);
    EXPECT_EQ(s.states->CurrentState, c.guard.count(from) ? c.result : from);
  }
}

// Only calls whose outcome depends on the state alone are listed. That is why Lose is called with
// true: Lose(false) also depends on isHardFailPushBack and has its own test.
INSTANTIATE_TEST_SUITE_P(
    Table, Transitions,
    ::testing::Values(
        TransitionCase{"CollectToInGameStart", [](GameStatesController& g) { g.CollectToInGameStart(); },
                       {State::MergeToCollect}, State::CollectToRunner},
        TransitionCase{"InGameToEndGameStart", [](GameStatesController& g) { g.InGameToEndGameStart(nullptr); },
                       {State::Runner, State::MergeToCollect}, State::RunnerToFPS},
        TransitionCase{"SmallWin", [](GameStatesController& g) { g.SmallWin(true, false); },
                       {State::Runner, State::FPS}, State::Win},
        TransitionCase{"SmallWinWithDelayBoss", [](GameStatesController& g) { g.SmallWinWithDelayBoss(false, 1.f); },
                       {State::Runner, State::FPS}, State::Win},
        TransitionCase{"BigWin", [](GameStatesController& g) { g.BigWin(); }, {State::Runner, State::FPS}, State::Win},
        TransitionCase{"HardLose", [](GameStatesController& g) { g.Lose(true); }, {State::Runner, State::FPS},
                       State::Lose},
        TransitionCase{"WaitForChest", [](GameStatesController& g) { g.WaitForChest(); },
                       {State::Runner, State::FPS}, State::OpeningLastTreasure},
        TransitionCase{"PostTreasureWin", [](GameStatesController& g) { g.PostTreasureWin(); },
                       {State::OpeningLastTreasure}, State::Win},
        TransitionCase{"WinToMerge", [](GameStatesController& g) { g.WinToMerge(); }, {State::Win},
                       State::WinToMerge},
        TransitionCase{"Restart", [](GameStatesController& g) { g.Restart(); }, {State::Runner, State::FPS},
                       State::Restart},
        TransitionCase{"LoseToMerge", [](GameStatesController& g) { g.LoseToMerge(); }, {State::Lose},
                       State::LoseToMerge}),
    [](const ::testing::TestParamInfo<TransitionCase>& info) { return info.param.name; });

TEST_F(StateMachineTest, TheRunStartsAfterTheCameraMoveAndTheRunnerDelay) {
  int runnerStarts = 0;
  s.states->onRunnerStart.Add(s.states, [&] { ++runnerStarts; });
  s.states->MergeToCollectStart();
  EXPECT_EQ(s.states->CurrentState, State::MergeToCollect);
  // The end of the camera move goes straight on into the next transition, so no separate
  // CollectToInGameStart is needed here.
  s.states->MergeToCollectEnd();
  EXPECT_EQ(s.states->CurrentState, State::CollectToRunner);
  // The runner event fires at the start of this transition, while the state is still
  // CollectToRunner.
  EXPECT_EQ(runnerStarts, 1);
  // Checked from both sides: at 0.6 s the state must not have changed, at 0.8 s it must have, so
  // the delay lies in between.
  engine.Simulate(0.6);
  EXPECT_EQ(s.states->CurrentState, State::CollectToRunner);
  engine.Simulate(0.2);
  EXPECT_EQ(s.states->CurrentState, State::Runner);
  // A second in-game trigger on the track does not run the transition again.
  s.states->CollectToInGameStart();
  EXPECT_EQ(s.states->CurrentState, State::Runner);
  EXPECT_EQ(runnerStarts, 1);
}

TEST_F(StateMachineTest, ADelayedStepFindsTheStateChangedAndDoesNothing) {
  s.states->MergeToCollectStart();
  // Starts the delayed step that would set Runner less than a second later.
  s.states->CollectToInGameStart();
  s.states->CurrentState = State::Lose;  // lost meanwhile (the developer key does this)
  // Longer than the delay, so the step has had its turn. It must look at the state again when it
  // wakes instead of setting Runner blindly.
  engine.Simulate(2.0);
  EXPECT_EQ(s.states->CurrentState, State::Lose);

  // The same rule for the delayed step from RunnerToFPS to FPS, this time overtaken by a win.
  s.states->CurrentState = State::Runner;
  s.states->InGameToEndGameStart(nullptr);
  EXPECT_EQ(s.states->CurrentState, State::RunnerToFPS);
  s.states->CurrentState = State::Win;
  engine.Simulate(2.0);
  EXPECT_EQ(s.states->CurrentState, State::Win);
}

TEST_F(StateMachineTest, TheShootingPhaseBeginsAfterItsCameraMove) {
  s.states->CurrentState = State::Runner;
  s.states->InGameToEndGameStart(nullptr);
  // The camera move ends between 0.6 s and 0.8 s, so the first check comes before it and the
  // second after it.
  engine.Simulate(0.6);
  EXPECT_EQ(s.states->CurrentState, State::RunnerToFPS);
  engine.Simulate(0.2);
  EXPECT_EQ(s.states->CurrentState, State::FPS);
}

struct EndCase {
  std::string name;
  std::function<void(GameStatesController&)> call;
  State state;
  int levelIndex;  // after the end
  // The in-level counter after the end; it starts from zero.
  int inGameCoins;
};

class LevelEnds : public StateMachineTest, public ::testing::WithParamInterface<EndCase> {};

// Each end is reported twice. The first report leaves the guard states, so the second must neither
// advance the level nor pay again.
TEST_P(LevelEnds, StoreTheLevelAndPayTheLevelsCoins) {
  const EndCase& c = GetParam();
  s.states->CurrentState = State::Runner;
  c.call(*s.states);
  EXPECT_EQ(s.states->CurrentState, c.state);
  EXPECT_EQ(s.levels->LevelIndex, c.levelIndex);
  // The stored value has to match the one in memory, or a reload would bring back the old level.
  EXPECT_EQ(PlayerPrefs::GetInt("LevelCount"), c.levelIndex);
  EXPECT_EQ(s.currency->inGameCoinContainer.currentPreciseCoin, c.inGameCoins);
  c.call(*s.states);  // a second report of the same end does nothing
  EXPECT_EQ(s.levels->LevelIndex, c.levelIndex);
  EXPECT_EQ(s.currency->inGameCoinContainer.currentPreciseCoin, c.inGameCoins);
}

// The wins move the level index from 0 to 1 whatever flags SmallWin gets. A loss keeps index 0 but
// still pays the same 200 coins.
INSTANTIATE_TEST_SUITE_P(
    Ends, LevelEnds,
    ::testing::Values(EndCase{"BigWin", [](GameStatesController& g) { g.BigWin(); }, State::Win, 1, 200},
                      EndCase{"SmallWin", [](GameStatesController& g) { g.SmallWin(true, true); }, State::Win, 1, 200},
                      // The boss reached the player: still a won level, only analytics see the failure.
                      EndCase{"SmallWinNotActual", [](GameStatesController& g) { g.SmallWin(false, true); }, State::Win,
                              1, 200},
                      EndCase{"HardLose", [](GameStatesController& g) { g.Lose(true); }, State::Lose, 0, 200}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_F(StateMachineTest, APushBackKeepsTheLevelGoing) {
  s.states->CurrentState = State::Runner;
  // A soft loss while the push-back setting is on: the run goes on and nothing is paid.
  s.states->Lose(false);
  EXPECT_EQ(s.states->CurrentState, State::Runner);
  EXPECT_EQ(s.currency->inGameCoinContainer.currentPreciseCoin, 0);
  // With the setting off, the very same call ends the level.
  s.states->isHardFailPushBack = false;
  s.states->Lose(false);
  EXPECT_EQ(s.states->CurrentState, State::Lose);
}

TEST_F(StateMachineTest, PostTreasureWinToBackLeavesANormalLevelAtOnce) {
  s.states->CurrentState = State::Runner;
  // Runner becomes OpeningLastTreasure, the only state from which the treasure win is accepted.
  s.states->WaitForChest();
  s.states->PostTreasureWinToBack();
  EXPECT_EQ(s.states->CurrentState, State::WinToMerge);
  // The win is counted on the way, although the state passes through Win and on to WinToMerge
  // within one call.
  EXPECT_EQ(s.levels->LevelIndex, 1);
  // Enough for the 0.8 s cover fade and the load after it; the set-up was load 1.
  engine.Simulate(1.0);
  EXPECT_EQ(loads, 2);
}

TEST_F(StateMachineTest, AReloadHappensEvenWhenItsCoverFadeIsReplaced) {
  s.states->CurrentState = State::Win;
  s.states->WinToMerge();
  // A quarter of the cover fade, so the reload is still waiting for its end.
  engine.Simulate(0.2);
  s.background->BackgroundSlowSet(false);  // another fade of the cover drops the reload's end
  // The fade's callback is gone, so the reload has to come from somewhere else within this time.
  engine.Simulate(2.0);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(s.states->CurrentState, State::Merge);
  // A second reload from a late timer would show in these extra seconds.
  engine.Simulate(2.0);
  EXPECT_EQ(loads, 2);  // and only once
}

// A facade whose interstitial stays on screen until the test closes it.
class ShowingAds final : public AdManagerBase {
 public:
  bool onScreen = false;
  void ShowInterstitial(const std::string&) override { onScreen = true; }
  bool IsShowingAdvertisement() override { return onScreen; }
  void Close() {
    onScreen = false;
    // Reported after the flag is cleared, so that whoever reacts to it already sees no
    // advertisement on screen.
    SetInterstitialPast();
  }
};

// The next level is loaded only once the interstitial is over, however long it runs; a facade
// that never answers and shows nothing lets the level go after the bound.
TEST_F(StateMachineTest, LeavingAWonLevelWaitsForTheWholeInterstitial) {
  struct Case {
    const char* name;
    bool shows;
    double closedAfter;  // seconds after the win's continue; 0: never
    // Also counted from the win's continue: by this time the load must have happened.
    double reloadedBy;
  };
  // The video is closed at 180 s and has 2 s to reload. The silent facade is checked at 118 s and
  // again at 123 s, so the bound must fall between them.
  const Case cases[] = {{"a three-minute video", true, 180.0, 182.0}, {"a facade that never answers", false, 0.0, 123.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowingAds* ads = GameObject::Create("AdManager")->AddComponent<ShowingAds>();
    ads->currentLevel = 5;
    const int before = loads;
    s.states->CurrentState = State::Win;
    s.states->WinToMerge();
    // Past the cover fade, so the interstitial has been requested and has set its flag.
    engine.Simulate(1.0);
    // The flag is cleared directly and not through Close, so the game never hears that the
    // interstitial is over.
    if (!c.shows) ads->onScreen = false;
    ASSERT_EQ(ads->onScreen, c.shows);
    // The last moment at which the old level must still be there: 180 s for the video, 123 - 5 =
    // 118 s for the silent facade.
    const double waitUntil = c.shows ? c.closedAfter : c.reloadedBy - 5.0;
    // One second has already been simulated above.
    engine.Simulate(waitUntil - 1.0);
    EXPECT_EQ(loads, before) << "reloaded under the advertisement";
    if (c.shows) ads->Close();
    engine.Simulate(c.reloadedBy - waitUntil);
    EXPECT_EQ(loads, before + 1);
    // Destroyed at once, so that the next case's manager is the only one.
    Object::DestroyImmediate(ads->gameObject());
    // The reload built a new scene, which needs the same start as in the set-up before the next
    // case can use it.
    s.states->MergeStart();
    engine.Simulate(1.0);
  }
}

#if QUIVER_DEVELOPER
// The developer key 1 is the merge phase's new-tier panel; the forced loss belongs to the run.
TEST_F(StateMachineTest, DeveloperKeyOneForcesALossOnlyInTheRun) {
  engine::InputScript::PressKey(engine::KeyCode::Alpha1);
  engine.Tick();
  engine::InputScript::ReleaseKey(engine::KeyCode::Alpha1);
  // A frame with the key up ends the first press, so the press below counts as a new one.
  engine.Tick();
  EXPECT_EQ(s.states->CurrentState, State::Merge);
  s.states->SetState(State::Runner);
  engine::InputScript::PressKey(engine::KeyCode::Alpha1);
  engine.Tick();
  engine::InputScript::ReleaseKey(engine::KeyCode::Alpha1);
  // The state changed in the frame that saw the key go down, so no frame is needed after the
  // release.
  EXPECT_EQ(s.states->CurrentState, State::Lose);
}
#endif

}  // namespace
