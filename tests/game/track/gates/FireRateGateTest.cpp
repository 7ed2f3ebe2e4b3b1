/*
 * Checks how a fire-rate gate counts hits, changes between negative, neutral and positive, and
 * hands its count to the bows. A recording line-up replaces the real one and sums what each bow
 * receives, so a double payment shows in the total. Gates get their start count and looks before
 * the first frame, because Start reads them. The last test lets a controller and a pair choose the
 * start counts instead.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/runner/BulletInMagazine.h"
#include "game/track/FireRateDuo.h"
#include "game/track/PowerUpController.h"
#include "game/track/PowerUpHitFireRateGate.h"
#include "game/track/PowerUpLineUp.h"
#include "game/track/TrackServices.h"
#include "support/EngineFixture.h"

namespace quiver {
namespace {

using engine::GameObject;
using engine::Vector3;

// Two bows that record their fire-rate gains.
struct RecordingLineUp : PowerUpLineUp {
  // Indexed by bow, so its size must match BowCount.
  std::vector<float> gains{0.f, 0.f};
  RecordingLineUp() { Current = this; }
  // Clearing Current keeps later code from calling into a line-up that no longer exists.
  ~RecordingLineUp() override { Current = nullptr; }
  int BowCount() const override { return 2; }
  bool HasBow(int) const override { return true; }
  // Adds to the bow's total instead of replacing it; a second collection would go unseen if the
  // value were overwritten.
  void FireRateCollect(int bow, float amount) override { gains[static_cast<size_t>(bow)] += amount; }
  void BumpPowerUpCollect(int) override {}
  void BumpFireRateCollect(int) override {}
  void SetArrowCount(int) override {}
  void MultipleGuns(int, int) override {}
  void Increment(bool) override {}
};

class FireRateGateTest : public testing_support::EngineFixture {
 protected:
  RecordingLineUp lineUp;
  std::shared_ptr<BulletInMagazine> arrow = std::make_shared<BulletInMagazine>(1, BulletTags::None);
  GameObject* positive = GameObject::Create("positive");
  GameObject* negative = GameObject::Create("negative");
  GameObject* neutral = GameObject::Create("neutral");

  // The shared variables are reset on both sides of a test because one test turns
  // useRedToGreenBoost off, which would change the counts in the others.
  void SetUp() override { TrackServices::ResetVariables(); }
  void TearDown() override { TrackServices::ResetVariables(); }

  // Returns a started gate with a fixed count. With activated false, hits and collection have no
  // effect on the count or the bows. The three look objects are shared by all gates of a test, so
  // a check on them belongs before the next Make.
  PowerUpHitFireRateGate* Make(int start, bool activated = true) {
    auto* gate = GameObject::Create("gate")->AddComponent<PowerUpHitFireRateGate>();
    gate->randomStartCount = false;
    gate->startCount = start;
    gate->canBeAffected = activated;
    gate->positiveObjs = {engine::Ref<GameObject>(positive)};
    gate->negativeObjs = {engine::Ref<GameObject>(negative)};
    gate->neutralObjs = {engine::Ref<GameObject>(neutral)};
    engine.StepFrames(1);  // Start
    return gate;
  }
  // Hit returns false when the arrow flies on, and each shot here has to do so.
  void Shoot(PowerUpHitFireRateGate* gate, int times) {
    for (int k = 0; k < times; ++k) EXPECT_FALSE(gate->Hit(arrow, Vector3(), Vector3())) << "arrows pass on";
  }
};

// Each arrow adds 1. The red gate goes from -3 to -1 after two hits; the third reaches 0 and the
// boost lifts it to 20. The other gate stops at exactly 100 without a boost, and the next hit
// gives 101 + 20 = 121.
TEST_F(FireRateGateTest, HitsCountUpThroughZeroAndPastHundred) {
  PowerUpHitFireRateGate* red = Make(-3);
  EXPECT_EQ(red->curGateType, PowerUpHitFireRateGate::GateType::Negative);
  EXPECT_FALSE(red->isPositiveSound);
  Shoot(red, 2);
  EXPECT_EQ(red->CurrentCount, -1);
  Shoot(red, 1);  // 0: neutral for an instant, then the red-to-green boost
  EXPECT_EQ(red->CurrentCount, 20);
  EXPECT_EQ(red->curGateType, PowerUpHitFireRateGate::GateType::Positive);
  EXPECT_TRUE(positive->activeSelf());
  EXPECT_FALSE(negative->activeSelf());
  EXPECT_TRUE(red->isPositiveSound);

  PowerUpHitFireRateGate* high = Make(95);
  Shoot(high, 5);
  EXPECT_EQ(high->CurrentCount, 100);
  Shoot(high, 1);
  EXPECT_EQ(high->CurrentCount, 121) << "101 plus the pass-hundred boost";
}

TEST_F(FireRateGateTest, WithoutTheBoostZeroStaysNeutralThroughLaterUpdates) {
  // Turned off before the gate is made, since a gate starting at 0 would otherwise be boosted at
  // once.
  TrackServices::Variables().useRedToGreenBoost = false;
  PowerUpHitFireRateGate* gate = Make(0);
  EXPECT_EQ(gate->curGateType, PowerUpHitFireRateGate::GateType::Neutral);
  // Called again by hand because a later refresh sorts the gate by its count once more, and 0 must
  // not fall to the negative side.
  gate->UpdateText();
  EXPECT_EQ(gate->curGateType, PowerUpHitFireRateGate::GateType::Neutral) << "a zero gate takes nothing: never red";
}

// A count of -30 costs each bow 0.3, and a repeated collection would make it 0.6. The sibling
// holds 40, so if it still paid, the total would rise to 0.1.
TEST_F(FireRateGateTest, CollectedOnceAndClosesItsSibling) {
  PowerUpHitFireRateGate* gate = Make(-30);
  PowerUpHitFireRateGate* sibling = Make(40);
  gate->gatesToClose = {engine::Ref<PowerUpHitFireRateGate>(sibling)};
  gate->GetCollected();
  gate->GetCollected();
  for (float gain : lineUp.gains) EXPECT_NEAR(gain, -0.3f, 1e-5f);
  EXPECT_FALSE(sibling->canCollect);
  sibling->GetCollected();
  for (float gain : lineUp.gains) EXPECT_NEAR(gain, -0.3f, 1e-5f);
}

// An inactive gate still raises onHit for each arrow while its count stays at 40. A hit without an
// arrow raises nothing.
TEST_F(FireRateGateTest, BeforeTheActivatorHitsNeitherCountNorCollect) {
  PowerUpHitFireRateGate* gate = Make(40, false);
  int hits = 0;
  // The handler captures hits by reference, so hits is declared first and outlives the connection.
  auto connection1 = gate->onHit.Add([&] { ++hits; });
  Shoot(gate, 3);
  EXPECT_EQ(gate->CurrentCount, 40);
  EXPECT_EQ(hits, 3);
  gate->GetCollected();
  EXPECT_EQ(lineUp.gains[0], 0.f);
  EXPECT_FALSE(gate->Hit(nullptr, Vector3(), Vector3()));
  EXPECT_EQ(hits, 3) << "a hit without an arrow is ignored";
}

// Both draws have a single possible value, which leaves only the multiplier to change them: 40 *
// 1.25 = 50, while -40 stays as drawn.
TEST_F(FireRateGateTest, DrawnStartTakesTheFlowMultiplierAndThePairColour) {
  auto* controller = GameObject::Create("controller")->AddComponent<PowerUpController>();
  PowerUpController::SetI(controller);
  controller->fireRateSteps = {{{{40, 40}}, {{-40, -40}}, 50.f}};

  auto* duo = GameObject::Create("duo")->AddComponent<FireRateDuo>();
  // With the other two chances at 0, the roll can only give a mixed pair.
  duo->BBChance = 0;
  duo->RRChance = 0;
  duo->BRChance = 1;
  // Rolled before the gates start, so that they find their colours already decided.
  duo->RollOrder();
  auto* left = GameObject::Create("left", duo->transform())->AddComponent<PowerUpHitFireRateGate>();
  auto* right = GameObject::Create("right", duo->transform())->AddComponent<PowerUpHitFireRateGate>();
  duo->leftGate = engine::Ref<PowerUpHitFireRateGate>(left);
  duo->rightGate = engine::Ref<PowerUpHitFireRateGate>(right);
  left->levelFlowMultiplier = 1.25f;
  right->levelFlowMultiplier = 1.25f;
  engine.StepFrames(1);
  EXPECT_TRUE(left->overrideColor);
  EXPECT_NE(left->isGreen, right->isGreen) << "exactly one gate of a BR/RB pair starts green";
  // The green side is random, so the larger count is taken as green and the smaller as red.
  const int green = std::max(left->CurrentCount, right->CurrentCount);
  const int red = std::min(left->CurrentCount, right->CurrentCount);
  EXPECT_EQ(green, 50);
  EXPECT_EQ(red, -40) << "a negative draw is not multiplied";
}

}  // namespace
}  // namespace quiver
