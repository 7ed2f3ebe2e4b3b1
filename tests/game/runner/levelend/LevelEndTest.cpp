/*
 * Checks how a level finishes: first the treasure chest that leads to the big win, then the middle
 * wave that lets the player run on. In the chest tests LevelEnd waits for one set of guards and
 * the chest for another, hits or an outside trigger open it, and the win follows after a delay
 * unless an unlock takes over. The middle wave tests build their own scene for each case and watch
 * the player's target speed. In both, the groups report their deaths through the same event,
 * raised here by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/UtilityRoutines.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/common/GameStates.h"
#include "game/common/IEnemyGroup.h"
#include "game/enemies/EnemyController.h"
#include "game/merge/BulletLevelController.h"
#include "game/runner/BulletInMagazine.h"
#include "game/runner/FPSTutorialController.h"
#include "game/runner/LevelEnd.h"
#include "game/runner/LevelEndMiddleGroup.h"
#include "game/runner/LevelEndTreasure.h"
#include "game/runner/PlayerMovementController.h"
#include "game/runner/PlayerSpeedTrigger.h"

namespace {

using namespace engine;
using namespace quiver;

class RecordingStates : public GameStates {
 public:
  int bigWins = 0;
  // Counts the calls instead of keeping a flag, so that a second win would be noticed.
  void BigWin() override { ++bigWins; }
};

class Guards : public Behaviour, public IEnemyGroup {
 public:
  Event<IEnemyGroup*> allDead;
  bool dead = false;
  int blasts = 0;
  // The flag is set before the event is raised, so a listener that asks AreAllEnemiesDead from its
  // handler already gets true.
  void Die() {
    dead = true;
    allDead.Invoke(this);
  }
  Event<IEnemyGroup*>& AllDeadEvent() override { return allDead; }
  bool AreAllEnemiesDead() const override { return dead; }
  bool IsClimaxGroup() const override { return false; }
  bool PushesGroupBack() const override { return false; }
  void PushBackGroup() override {}
  void ActivateGroup() override {}
  bool StartsFollowingAfter() const override { return followAfter; }
  void BlastBodies(Vector3, float, float, float) override { ++blasts; }
  bool followAfter = false;
};

class LevelEndChest : public ::testing::Test {
 protected:
  Engine engine;
  RecordingStates* states = nullptr;
  LevelEnd* end = nullptr;
  LevelEndTreasure* chest = nullptr;
  Guards* guards = nullptr;
  Guards* chestGuards = nullptr;
  int opened = 0;
  std::shared_ptr<BulletInMagazine> arrow = std::make_shared<BulletInMagazine>(0, BulletTags::None);

  void SetUp() override {
    GameObject::Create("routines")->AddComponent<UtilityRoutines>();
    states = GameObject::Create("states")->AddComponent<RecordingStates>();
    states->CurrentState = GameState::FPS;
    auto* tiers = GameObject::Create("tiers")->AddComponent<BulletLevelController>();
    BulletLevelContainer row;
    // The single tier has the level of the fixture's arrow, 0, so each hit that counts takes 4
    // from the chest.
    row.level = 0;
    row.damageInt = 4;
    tiers->bulletLevelContainers = {row};
    guards = GameObject::Create("guards")->AddComponent<Guards>();
    chestGuards = GameObject::Create("chestGuards")->AddComponent<Guards>();
    GameObject* chestObj = GameObject::Create("chest");
    // The chest and the level end stay inactive until their health, groups and links are filled
    // in, so whatever runs on activation finds them complete. Activating them earlier could leave
    // the groups unwatched.
    chestObj->SetActive(false);
    chest = chestObj->AddComponent<LevelEndTreasure>();
    chest->health = 10;
    chest->groups = {chestGuards};
    GameObject* endObj = GameObject::Create("end");
    endObj->SetActive(false);
    end = endObj->AddComponent<LevelEnd>();
    end->treasure = Ref<LevelEndTreasure>(chest);
    end->treasureObj = Ref<GameObject>(chestObj);
    end->groups = {guards};
    endObj->SetActive(true);
    chestObj->SetActive(true);
    engine.Tick();
    chest->onOpen.Add(chest, [this] { ++opened; });
  }
};

TEST_F(LevelEndChest, TheGuardsShowTheChestAndItsOwnGuardsMakeItHittable) {
  EXPECT_FALSE(chest->Hit(arrow, Vector3::zero(), Vector3::back())) << "its guards still live";
  EXPECT_EQ(chest->health, 10);
  guards->Die();
  engine.Simulate(1.1);
  EXPECT_TRUE(end->isAllGroupsDead);
  EXPECT_EQ(guards->blasts, 1);
  chestGuards->Die();
  struct {
    // The chest starts at 10 and loses 4 per hit: 6, then 2, then 2 - 4, which is held at 0 and
    // opens it. Hit returns true only for the arrow that opens the chest.
    int healthAfter;
    bool opens;
  } hits[] = {{6, false}, {2, false}, {0, true}};
  for (auto h : hits) {
    EXPECT_EQ(chest->Hit(arrow, Vector3::zero(), Vector3::back()), h.opens);
    EXPECT_EQ(chest->health, h.healthAfter);
  }
  EXPECT_TRUE(chest->IsDead);
  EXPECT_FALSE(chest->Hit(arrow, Vector3::zero(), Vector3::back())) << "an opened chest ignores arrows";
  EXPECT_EQ(opened, 1);
}

TEST_F(LevelEndChest, OpeningTwiceRaisesTheOpenOnceAndWinsOnce) {
  int props = 0;
  chest->createCollectible = [&props] { ++props; };
  // Opens the chest without any hits and while both sets of guards still live. The second call
  // must change nothing, since the first has already opened it.
  chest->TriggerExternal();
  chest->TriggerExternal();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(props, 1) << "one prop in the chest";
  engine.Simulate(0.9);
  EXPECT_EQ(states->bigWins, 0) << "the win waits its delay";
  // The win is absent at 0.9 seconds and present at 1.2, so the delay ends between them. The two
  // further seconds show that the second trigger did not queue another win.
  engine.Simulate(0.3);
  EXPECT_EQ(states->bigWins, 1);
  engine.Simulate(2.0);
  EXPECT_EQ(states->bigWins, 1);
}

TEST_F(LevelEndChest, ABossLevelWaitsLongerAndAnUnlockCarriesTheWinOn) {
  end->isBossLevel = true;
  end->isGivingModifier = true;
  bool modifierLeft = true;
  // Returns true once and false from then on, like a stock holding a single modifier.
  end->unlockNextModifier = [&modifierLeft] { return std::exchange(modifierLeft, false); };
  chest->TriggerExternal();
  engine.Simulate(1.5);
  EXPECT_EQ(states->bigWins, 0) << "a boss level waits a second more";
  // Now 2.2 seconds in, past the ordinary delay plus the boss level's extra second, so a win that
  // was merely late would have shown up.
  engine.Simulate(0.7);
  EXPECT_EQ(states->bigWins, 0) << "the unlock panel carries the win on";
}

TEST_F(LevelEndChest, WithNothingLeftToUnlockTheChestWinsAtOnce) {
  end->isGivingModifier = true;
  // Both unlock hooks report that they had nothing to give, so no panel takes over and the win
  // comes after the usual delay.
  end->unlockNextModifier = [] { return false; };
  end->unlockNextBaseBow = [] { return false; };
  chest->TriggerExternal();
  engine.Simulate(1.2);
  EXPECT_EQ(states->bigWins, 1);
}

// Who holds the enemies: nobody, the scene's enemy tuning directly (as the state machine does when
// the run is skipped), or the tutorial's speed trigger.
enum class Hold { None, EnemyTuning, TutorialTrigger };

struct MiddleWaveCase {
  const char* name;
  bool firstFollowsAfter;
  bool tutorialWaiting;
  Hold hold;
  bool runsOn;
};

class MiddleWave : public ::testing::TestWithParam<MiddleWaveCase> {};

TEST_P(MiddleWave, ThePlayerRunsOnOnlyOnceEveryGroupIsDeadAndNothingHoldsTheRun) {
  const MiddleWaveCase c = GetParam();
  Engine engine;
  auto* player = GameObject::Create("player")->AddComponent<PlayerMovementController>();
  PlayerMovementController::SetI(player);
  // Starts at a standstill, so a speed of 3 at the end can only have come from the wave.
  player->targetSpeed = 0.f;
  auto* enemies = GameObject::Create("enemies")->AddComponent<EnemyController>();
  if (c.hold == Hold::EnemyTuning) enemies->canFreakingMove = false;
  if (c.hold == Hold::TutorialTrigger) {
    auto* trigger = GameObject::Create("speed trigger")->AddComponent<PlayerSpeedTrigger>();
    trigger->isTutorial = true;
    // The body sits on layer 3, the one bit in this mask, so the trigger accepts it. The trigger's
    // own target speed is 0, which keeps it from moving the player and upsetting the checks for a
    // standstill.
    trigger->targetLayerMask = 1 << 3;
    trigger->targetSpeed = 0.f;
    GameObject* body = GameObject::Create("player body");
    body->SetLayer(3);
    trigger->OnTriggerEnter(body->AddComponent<BoxCollider>());
  }
  GameObject::Create("tutorial")->AddComponent<FPSTutorialController>()->isWaiting = c.tutorialWaiting;
  auto* first = GameObject::Create("first")->AddComponent<Guards>();
  // Only the first group's flag varies. The second group's stays false even in the case that runs
  // on, so it is not needed for that.
  first->followAfter = c.firstFollowsAfter;
  auto* second = GameObject::Create("second")->AddComponent<Guards>();
  auto* gone = GameObject::Create("gone")->AddComponent<Guards>();
  GameObject* waveObj = GameObject::Create("wave");
  waveObj->SetActive(false);
  auto* wave = waveObj->AddComponent<LevelEndMiddleGroup>();
  wave->targetSpeed = 3.f;
  // The empty reference stands for an unfilled slot. It must be skipped, since waiting for it
  // would keep the player from ever running on.
  wave->groups = {Ref<IEnemyGroup>(first), Ref<IEnemyGroup>(), Ref<IEnemyGroup>(second), Ref<IEnemyGroup>(gone)};
  waveObj->SetActive(true);
  engine.StepFrames(2);

  first->Die();
  first->Die();  // a second signal of the same group counts once
  engine.StepFrames(1);
  EXPECT_FLOAT_EQ(player->targetSpeed, 0.f) << "two groups still stand";
  Object::Destroy(gone->gameObject());  // a group that vanishes without dying holds nothing
  engine.StepFrames(1);
  // With the first group dead and another one gone, this is the last death the wave waits for.
  // Whether the player now runs depends on the case's remaining holds.
  second->Die();
  engine.StepFrames(1);
  EXPECT_FLOAT_EQ(player->targetSpeed, c.runsOn ? 3.f : 0.f);
}

// The last argument names each test after its row. GoogleTest wants these names unique and made of
// letters and digits, so the names in the rows have no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, MiddleWave,
    ::testing::Values(MiddleWaveCase{"RunsOn", true, false, Hold::None, true},
                      MiddleWaveCase{"FirstGroupStaysPut", false, false, Hold::None, false},
                      MiddleWaveCase{"TutorialWaits", true, true, Hold::None, false},
                      MiddleWaveCase{"EnemiesHeld", true, false, Hold::EnemyTuning, false},
                      MiddleWaveCase{"HeldByTheTutorialTrigger", true, false, Hold::TutorialTrigger, false}),
    [](const ::testing::TestParamInfo<MiddleWaveCase>& info) { return std::string(info.param.name); });

}  // namespace
