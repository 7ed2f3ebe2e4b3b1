/*
 * Checks track gates that stand behind a blocker, and the gates that fill up in steps as they are
 * hit. The fixture creates the services these objects look up, and a helper builds a gate and a
 * blocker under one parent and runs a frame so that they start. Hits are given to the gate, which
 * passes them to the blocker while it stands. Rewards show up in the fake line-up's arrow count
 * and collisions in the loss counter.
 */
#include <gtest/gtest.h>

#include "core/base/UtilityRoutines.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyController.h"
#include "game/merge/BulletLevelController.h"
#include "game/merge/GridMerge.h"
#include "game/runner/BulletInMagazine.h"
#include "game/track/FillerBowUpgradeGateChecker.h"
#include "game/track/GateBlocker.h"
#include "game/track/PowerUpHitFrequencyGate.h"
#include "game/track/PowerUpHitMultipleShootGate.h"
#include "game/track/PowerUpMultipleShootFiller.h"
#include "game/track/PowerUpProgressiveBowUpgrade.h"
#include "game/track/TrackServices.h"
#include "tests/game/track/powerups/FakeLineUp.h"

namespace quiver {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// A tier table with arrows of damage 1 (tier 0), 30 (tier 1) and 5 (tier 2), the board's damage
// signal, and a loss counter.
class GuardedGatesTest : public ::testing::Test {
 protected:
  // Declared before the line-up, so the engine exists first and is destroyed last.
  engine::Engine engine;
  testing_track::FakeLineUp lineUp;
  GridMerge* board = nullptr;
  int losses = 0;

  void SetUp() override {
    GameObject::Create("routines")->AddComponent<UtilityRoutines>();
    GameObject::Create("enemies")->AddComponent<EnemyController>();
    auto* table = GameObject::Create("tiers")->AddComponent<BulletLevelController>();
    // Each row is tier, float damage and whole damage.
    table->bulletLevelContainers = {{0, 1.f, 1}, {1, 30.f, 30}, {2, 5.f, 5}};
    table->BuildTable();
    GameObject* boardObject = GameObject::Create("board");
    // Switched off before the component is added, so the board's own start does not run.
    boardObject->SetActive(false);
    board = boardObject->AddComponent<GridMerge>();
    GridMerge::SetI(board);  // the board's own start (stored cells) is not needed here
    TrackServices::loseHandler = [this](bool) { ++losses; };
  }
  // The handler is static and captures this fixture, so leaving it set would let a later test call
  // into a destroyed object.
  void TearDown() override { TrackServices::loseHandler = nullptr; }

  static std::shared_ptr<BulletInMagazine> Arrow(int tier) { return std::make_shared<BulletInMagazine>(tier, BulletTags::None); }

  // A gate of type G with a blocker beside it under one parent; stages by threshold.
  template <class G>
  G* Guarded(std::vector<float> thresholds, GateBlocker** blockerOut) {
    GameObject* parent = GameObject::Create("piece");
    auto* gate = GameObject::Create("gate", parent->transform())->AddComponent<G>();
    gate->canBeAffected = true;
    auto* blocker = GameObject::Create("blocker", parent->transform())->AddComponent<GateBlocker>();
    // A threshold is a share of the start health, and each stage gets one object that is switched
    // off when the stage breaks.
    for (float t : thresholds) {
      GateBlockerPartSingle stage;
      stage.healthThreshold = t;
      stage.objToClose = {Ref<GameObject>(GameObject::Create("stage", blocker->transform()))};
      blocker->gateBlockerParts.push_back(stage);
    }
    *blockerOut = blocker;
    // One frame lets gate and blocker start before a test hits them.
    engine.StepFrames(1);
    return gate;
  }
};

TEST_F(GuardedGatesTest, BlockerHealthComesFromTheBoardAndStagesBreakOnePerHit) {
  GateBlocker* blocker = nullptr;
  auto* gate = Guarded<PowerUpHitMultipleShootGate>({0.5f, 0.25f}, &blocker);
  // Health is 20 times the average damage: 20 x 3.6 = 72. The stages then lie at 36 and 18.
  board->averageDamage = 3.6f;
  board->onDamageRegistered.Invoke();
  EXPECT_EQ(blocker->startHealth, 72);
  // 72 -> 42 -> 12: the second hit crosses both thresholds but breaks only the first stage.
  gate->Hit(Arrow(1), Vector3(), Vector3());
  // 42 is still above 36, so no stage has broken yet.
  EXPECT_EQ(blocker->currentIndex, 0);
  gate->Hit(Arrow(1), Vector3(), Vector3());
  EXPECT_EQ(blocker->health, 12);
  EXPECT_EQ(blocker->currentIndex, 1);
  EXPECT_FALSE(blocker->gateBlockerParts[0].objToClose[0]->activeSelf());
  EXPECT_TRUE(blocker->gateBlockerParts[1].objToClose[0]->activeSelf());
  // A single point of damage, 12 to 11, is enough: the health was already below the second
  // threshold, and the stage was only waiting for another hit.
  EXPECT_FALSE(blocker->Hit(Arrow(0), Vector3(), Vector3()));
  EXPECT_EQ(blocker->currentIndex, 2) << "the next hit breaks the second stage";
  int kills = 0;
  // With 11 health left the eleventh arrow kills. The nine after it must answer false and leave
  // the health at 0.
  for (int k = 0; k < 20; ++k) kills += blocker->Hit(Arrow(0), Vector3(), Vector3()) ? 1 : 0;
  EXPECT_EQ(kills, 1) << "only the killing hit answers true";
  EXPECT_TRUE(blocker->IsDead());
  EXPECT_EQ(blocker->health, 0);
}

TEST_F(GuardedGatesTest, RunningIntoAStandingBlockerLosesOnceThenTheGateGrants) {
  GateBlocker* blocker = nullptr;
  auto* gate = Guarded<PowerUpHitMultipleShootGate>({}, &blocker);
  auto* single = GameObject::Create("x3", gate->transform())->AddComponent<PowerUpSingle>();
  single->CurrentType = PowerUpSingle::PowerUpType::X3;
  gate->powerUp = Ref<PowerUpSingle>(single);
  board->averageDamage = 0.05f;  // 20 x 0.05 = 1
  board->onDamageRegistered.Invoke();
  // Called twice, as when the player touches the gate in more than one frame. Only the first may
  // count as a loss, and no arrows are granted.
  gate->GetCollected();
  gate->GetCollected();
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(lineUp.arrows, 1);
  // The blocker has 1 health, so one arrow of damage 1 removes it.
  gate->Hit(Arrow(0), Vector3(), Vector3());
  EXPECT_TRUE(blocker->IsDead());
  // The grant also happens once: X3 turns 1 arrow into 3, and a second grant would make it 9.
  gate->GetCollected();
  gate->GetCollected();
  EXPECT_EQ(lineUp.arrows, 3);
  EXPECT_EQ(losses, 1);
}

TEST_F(GuardedGatesTest, ABlockerOfNoHealthShowsAnEmptyBarAndFallsAtTheFirstArrow) {
  GateBlocker* blocker = nullptr;
  Guarded<PowerUpHitMultipleShootGate>({0.5f}, &blocker);
  auto* fill = GameObject::Create("fill")->AddComponent<engine::Image>();
  blocker->fillImage = Ref<engine::Image>(fill);
  // A start health of zero would make the bar's share 0 / 0, so the bar has to be set to empty
  // without that division.
  board->averageDamage = 0.f;
  board->onDamageRegistered.Invoke();
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.f);
  EXPECT_TRUE(blocker->Hit(Arrow(0), Vector3(), Vector3()));
}

TEST_F(GuardedGatesTest, TheFrequencyBarLevelsUpWithLongerBars) {
  GateBlocker* blocker = nullptr;
  auto* gate = Guarded<PowerUpHitFrequencyGate>({}, &blocker);
  blocker->initOnStart = true;
  // With no health the blocker cannot hold the arrows back, and the hits reach the gate's own bar.
  blocker->startHealth = 0;
  for (int k = 0; k < 20; ++k) gate->Hit(Arrow(0), Vector3(), Vector3());
  EXPECT_EQ(gate->nextStep, 2);
  // The length of the bar now being filled: the next level takes 22 hits' worth, more than the
  // twenty fired so far.
  EXPECT_EQ(gate->startHealth, 22);
}

TEST_F(GuardedGatesTest, BowUpgradeStepsFillInOrder) {
  GateBlocker* blocker = nullptr;
  auto* gate = Guarded<PowerUpProgressiveBowUpgrade>({}, &blocker);
  std::vector<engine::Image*> fills;
  // The images are in step order, so the step in progress, nextStep, is shown by the image at
  // nextStep - 1.
  for (int k = 0; k < 4; ++k) {
    fills.push_back(GameObject::Create("fill")->AddComponent<engine::Image>());
    gate->fillImages.emplace_back(fills.back());
  }
  for (int k = 0; k < 12; ++k) gate->Hit(Arrow(0), Vector3(), Vector3());
  EXPECT_EQ(gate->nextStep, 3) << "two steps complete";
  EXPECT_FLOAT_EQ(fills[1]->fillAmount(), 1.f);
  // Only the step in progress is partly filled; the one before it stays full.
  EXPECT_NEAR(fills[2]->fillAmount(), 0.4f, 1e-5f);
}

TEST_F(GuardedGatesTest, AFillerGrantsTheLastCompletedStep) {
  GateBlocker* blocker = nullptr;
  auto* gate = Guarded<PowerUpMultipleShootFiller>({}, &blocker);
  // Without the blocker the hits go straight to the filler. The object is gone after the frame
  // stepped below.
  engine::Object::Destroy(blocker->gameObject());
  std::vector<PowerUpSingle*> singles;
  for (auto type : {PowerUpSingle::PowerUpType::X2, PowerUpSingle::PowerUpType::X3, PowerUpSingle::PowerUpType::X4}) {
    singles.push_back(GameObject::Create("p", gate->transform())->AddComponent<PowerUpSingle>());
    singles.back()->CurrentType = type;
    PowerUpFillStep step;
    // Two hits for each step.
    step.startHealth = 2;
    step.powerUp = Ref<PowerUpSingle>(singles.back());
    gate->fillSteps.push_back(step);
  }
  engine.StepFrames(1);
  for (PowerUpFillStep& step : gate->fillSteps) step.Init();
  // Five hits fill the steps as 2 + 2 + 1, so the third is left half full. Arrow(1) deals 30
  // damage, which would finish a step at once if damage counted.
  for (int k = 0; k < 5; ++k) gate->Hit(Arrow(1), Vector3(), Vector3());
  EXPECT_TRUE(gate->fillSteps[1].IsDead());
  EXPECT_FALSE(gate->fillSteps[2].IsDead()) << "each hit fills one step by one, whatever the arrow";
  gate->GetCollected();
  // Only X3, the last complete step, is applied to the single arrow. Adding X2 as well would give
  // 6, the unfinished X4 would give 4.
  EXPECT_EQ(lineUp.arrows, 3);
}

TEST_F(GuardedGatesTest, BowIconsStopOnceTheGateIsRemoved) {
  auto* checker = GameObject::Create("checker")->AddComponent<FillerBowUpgradeGateChecker>();
  GameObject* gate = GameObject::Create("gate");
  checker->gate2destroy = Ref<GameObject>(gate);
  std::vector<GameObject*> icons;
  for (int k = 0; k < 3; ++k) {
    icons.push_back(GameObject::Create("icon"));
    checker->bowIconImages.emplace_back(icons.back());
  }
  lineUp.bowTier = 2;  // the last icon: nothing after it to show
  checker->Trigger();
  EXPECT_FALSE(icons[2]->activeSelf());
  checker->SetNewBowIndex(1);
  EXPECT_TRUE(icons[1]->activeSelf());
  // A line-up for which bow index 2 is already the best, which makes the gate pointless.
  struct TopLineUp : testing_track::FakeLineUp {
    bool IsMaxGun(int index) const override { return index >= 2; }
  };
  {
    TopLineUp top;
    checker->SetNewBowIndex(2);
    // Turns false when the gate is destroyed; the raw pointer would keep its old value.
    Ref<GameObject> alive(gate);
    engine.StepFrames(1);
    EXPECT_FALSE(alive);
    // Calls after the removal must do nothing, including a repeat of the one that removed the
    // gate.
    checker->SetNewBowIndex(2);
    checker->SetNewBowIndex(0);
    EXPECT_FALSE(icons[0]->activeSelf()) << "no change after the gate went";
  }
  // The inner line-up has gone out of scope, so Current is set back to the fixture's own.
  lineUp.Current = &lineUp;
}

}  // namespace
}  // namespace quiver
