/*
 * Runs the bow meter without the merge board and checks its bar, its climb through the bow tiers
 * and the tier it starts from. Build stores the base index, creates the meter, gives it its tiers
 * and steps one frame. The tests then either write an index and a total into the meter and read
 * CurrentFill, or add levels and step the engine to watch currentIndex move.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/merge/MergeGunController.h"
#include "tests/support/LogCapture.h"

namespace quiver::testing {
namespace {

class BowMeter : public ::testing::Test {
 protected:
  void SetUp() override { engine::PlayerPrefs::DeleteAll(); }

  // The stored index is written before the meter exists and the tiers are added before the first
  // frame, so the start index is checked against the full list of tiers.
  void Build(std::vector<int> thresholds, int storedBase) {
    engine::PlayerPrefs::SetInt(MergeGunController::kBaseGunIndexKey, storedBase);
    // Every tier shares this one template, so tests tell tiers apart by index and not by bow. The
    // child is what the meter offers as currentArrowTarget.
    engine::Templates::Register("TestBow", [](engine::GameObject& root) {
      engine::GameObject::Create(MergeGunController::kArrowTargetName, root.transform());
    });
    auto* obj = engine::GameObject::Create("meter");
    meter = obj->AddComponent<MergeGunController>();
    meter->moveSpeed = 1e6f;  // the animated total lands in one frame
    for (int t : thresholds) {
      MergeGunContainer tier;
      tier.bowTemplate = "TestBow";
      tier.minLevelTotal = t;
      meter->mergeGuns.push_back(tier);
    }
    maxObj = engine::GameObject::Create("max");
    meter->maxObj = engine::Ref<engine::GameObject>(maxObj);
    engine.StepFrames(1);
  }

  engine::Engine engine;
  MergeGunController* meter = nullptr;
  engine::GameObject* maxObj = nullptr;
};

// The index and the total are written straight into the meter, which allows pairs that normal play
// would pass through quickly, such as a total below the current tier.
struct FillCase {
  const char* name;
  std::vector<int> thresholds;
  int index;
  int shownTotal;
  float fill;
};

class MeterFill : public BowMeter, public ::testing::WithParamInterface<FillCase> {};

// The bar's share between the current tier and the next; never a division by zero.
TEST_P(MeterFill, ShareOfTheWayToTheNextTier) {
  const FillCase& c = GetParam();
  Build(c.thresholds, 0);
  // Written after Build's frame, and no frame follows, so the meter cannot move them before the
  // fill is read.
  meter->currentIndex = c.index;
  meter->currentLevelTotal = c.shownTotal;
  EXPECT_FLOAT_EQ(meter->CurrentFill(), c.fill);
}

// The fill is (total - current) / (next - current): at 15 between 10 and 20 it is 5 / 10 = 0.5.
// Tier zero counts from 0 even when its own threshold is 4, so 5 of 10 is again 0.5. A total below
// the current tier gives 0, equal thresholds give 1 once reached and 0 before, and the last tier
// is full at any total.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, MeterFill,
    ::testing::Values(FillCase{"TierZeroHalfway", {0, 10, 20, 30}, 0, 5, 0.5f},
                      FillCase{"TierZeroFromAboveZero", {4, 10, 20, 30}, 0, 5, 0.5f},
                      FillCase{"MiddleTier", {0, 10, 20, 30}, 1, 15, 0.5f},
                      FillCase{"BelowTheCurrentTier", {0, 10, 20, 30}, 2, 3, 0.f},
                      FillCase{"EqualThresholdsReached", {0, 10, 10, 30}, 1, 10, 1.f},
                      FillCase{"EqualThresholdsNotReached", {0, 10, 10, 30}, 1, 9, 0.f},
                      FillCase{"LastTierWithTotalZero", {0, 10, 20, 30}, 3, 0, 1.f},
                      FillCase{"LastTier", {0, 10, 20, 30}, 3, 45, 1.f},
                      FillCase{"SingleTier", {0}, 0, 0, 1.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BowMeter, AdvancesOneTierPerFrameAndStopsBelowTheLastTier) {
  Build({0, 5, 10, 15, 20}, 0);
  // 100 is past every threshold, yet the index rises by one per frame and stops at 3, although
  // tier 4 asks for only 20.
  meter->AddLevel(100);
  EXPECT_FALSE(meter->CanStart);  // known in the frame of the add, not only in the next step
  std::vector<int> indexes;
  for (int f = 0; f < 4; ++f) {
    engine.StepFrames(1);
    indexes.push_back(meter->currentIndex);
  }
  EXPECT_EQ(indexes, (std::vector<int>{1, 2, 3, 3}));  // never the last tier (4)
  EXPECT_EQ(meter->currentIndexx, 3);
  EXPECT_TRUE(meter->CanStart);
  ASSERT_TRUE(meter->currentGun);
  EXPECT_TRUE(meter->currentArrowTarget);
  EXPECT_EQ(meter->currentArrowTarget->gameObject()->name(), MergeGunController::kArrowTargetName);
}

TEST_F(BowMeter, RunBowIndexStartsAtTheStoredBase) {
  Build({0, 5, 10, 15, 20}, 2);
  EXPECT_EQ(meter->currentIndex, 2);
  EXPECT_EQ(meter->currentIndexx, 2);
  // The total starts at the threshold of the stored tier, 10 for tier 2, and not at 0.
  EXPECT_EQ(meter->totalLevelTotal, 10);
}

TEST_F(BowMeter, StoredBaseBeyondTheTiersIsClampedAndShowsAFullBar) {
  testing_support::LogCapture log;
  // Four tiers have the indexes 0 to 3, so 9 becomes 3. A stored base may therefore sit on the
  // last tier, which added levels do not reach.
  Build({0, 10, 20, 30}, 9);
  EXPECT_TRUE(log.Contains("stored base_gun_index 9 is outside the 4 bow tiers"));
  EXPECT_EQ(meter->currentIndex, 3);
  EXPECT_FLOAT_EQ(meter->CurrentFill(), 1.f);
  EXPECT_TRUE(maxObj->activeSelf());
  meter->IncreaseBaseGunIndex();  // cannot pass the last tier
  EXPECT_EQ(engine::PlayerPrefs::GetInt(MergeGunController::kBaseGunIndexKey, 0), 3);
}

TEST_F(BowMeter, LevelStartingAtTierTwoWaitsForTierThreesThreshold) {
  Build({0, 5, 10, 15, 20}, 2);
  meter->moveSpeed = 5.f;  // 5 total units per second
  engine.Simulate(1.0);
  EXPECT_EQ(meter->currentIndex, 2);  // the animated total climbs from 0 to 10 without advancing
  // The total becomes 10 + 6 = 16, past tier 3's 15 and short of tier 4's 20. Four seconds at 5
  // per second cover 20 units, enough even from zero.
  meter->AddLevel(6);
  engine.Simulate(4.0);
  EXPECT_EQ(meter->currentIndex, 3);
}

}  // namespace
}  // namespace quiver::testing
