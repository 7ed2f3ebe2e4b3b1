/*
 * Drives arrow buys through BulletSpawned on the tier controller and follows them into the step
 * controller: price, tier, progress bar, and the stored step and count. The three-step table is
 * built in code, so the numbers do not depend on the game's content. Step and count are taken from
 * PlayerPrefs at creation, so a test that needs them stores them before Build. The last test looks
 * at the tier table alone, with no steps present.
 */
#include <gtest/gtest.h>

#include "core/base/UtilityRoutines.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/merge/BulletLevelController.h"
#include "game/merge/BulletSpawnLevelController.h"
#include "tests/support/LogCapture.h"

namespace quiver::testing {
namespace {

using Profile = BulletSpawnLevelController::BulletSpawnProfile;

// Build may run more than once in a test; the pointers then refer to the newest objects.
class SpawnSteps : public ::testing::Test {
 protected:
  // Step and count outlast a scene in PlayerPrefs, so they are wiped to start at step 0 with
  // nothing counted.
  void SetUp() override { engine::PlayerPrefs::DeleteAll(); }

  // Steps: tier 0 free for 2 arrows, tier 1 at 50 for 3, tier 1 at 70 (last).
  void Build() {
    engine::GameObject::Create("host")->AddComponent<UtilityRoutines>();
    // The table and the bar's references are set inside the builder, so they are in place when
    // Instantiate returns the object.
    engine::Templates::Register("TestSteps", [this](engine::GameObject& root) {
      auto* steps = root.AddComponent<BulletSpawnLevelController>();
      steps->bulletSpawnSteps = {Profile{0, 0, 2}, Profile{1, 50, 3}, Profile{1, 70, 32}};
      auto* bar = engine::GameObject::Create("bar", root.transform());
      auto* fillObj = engine::GameObject::Create("fill", bar->transform());
      steps->imageFill = engine::Ref<engine::Image>(fillObj->AddComponent<engine::Image>());
      steps->stepRatioText = engine::Ref<engine::Text>(fillObj->AddComponent<engine::Text>());
      barObj = bar;
    });
    stepsObj = engine::Templates::Instantiate("TestSteps");
    steps = stepsObj->GetComponent<BulletSpawnLevelController>();
    tiers = engine::GameObject::Create("tiers")->AddComponent<BulletLevelController>();
    auto* label = engine::GameObject::Create("price")->AddComponent<engine::Text>();
    tiers->buyText = engine::Ref<engine::Text>(label);
    // The frame runs after buyText is set, so the price has a label to go to before a test reads
    // it.
    engine.StepFrames(1);
  }

  // No test stores -9, so a missing key cannot be mistaken for a real step or count.
  int StoredStep() { return engine::PlayerPrefs::GetInt(BulletSpawnLevelController::kStepKey, -9); }
  int StoredCount() { return engine::PlayerPrefs::GetInt(BulletSpawnLevelController::kCountKey, -9); }

  engine::Engine engine;
  engine::GameObject* stepsObj = nullptr;
  engine::GameObject* barObj = nullptr;
  BulletSpawnLevelController* steps = nullptr;
  BulletLevelController* tiers = nullptr;
};

TEST_F(SpawnSteps, PricesAndStepsRiseAfterTheNeededCount) {
  Build();
  EXPECT_EQ(tiers->buyText->text(), "FREE");
  EXPECT_FALSE(barObj->activeSelf());  // hidden at step 0
  EXPECT_EQ(steps->stepRatioText->text(), "0 / 2");
  // The first of 2 needed arrows fills the bar to 1 / 2 = 0.5. The second completes step 0, which
  // moves on to step 1 and sets the count back to 0.
  tiers->BulletSpawned();
  EXPECT_EQ(StoredCount(), 1);
  EXPECT_FLOAT_EQ(steps->imageFill->fillAmount(), 0.5f);
  tiers->BulletSpawned();
  EXPECT_EQ(StoredStep(), 1);
  EXPECT_EQ(StoredCount(), 0);
  EXPECT_TRUE(barObj->activeSelf());
  EXPECT_EQ(tiers->GetSpawnCost(), 50);
  EXPECT_EQ(tiers->GetCurrentBulletSpawnLevel(), 1);
  EXPECT_EQ(tiers->buyText->text(), "50");
  // Step 1 needs 3 arrows, so these buys lead to step 2, the last of the table.
  for (int i = 0; i < 3; ++i) tiers->BulletSpawned();
  EXPECT_EQ(StoredStep(), 2);
  EXPECT_EQ(tiers->buyText->text(), "70");
  EXPECT_FALSE(barObj->activeSelf());  // the last step shows no bar
  // In the last step nothing is counted or stored.
  tiers->BulletSpawned();
  EXPECT_EQ(steps->currentSpawnedCount, 0);
  EXPECT_EQ(StoredCount(), 0);
}

TEST_F(SpawnSteps, StoredStepAndCountAreTakenAtCreation) {
  // With 2 of 3 arrows stored, a single buy has to reach step 2; a count lost at creation would
  // leave it in step 1.
  engine::PlayerPrefs::SetInt(BulletSpawnLevelController::kStepKey, 1);
  engine::PlayerPrefs::SetInt(BulletSpawnLevelController::kCountKey, 2);
  Build();
  EXPECT_EQ(tiers->GetSpawnCost(), 50);
  EXPECT_EQ(steps->stepRatioText->text(), "2 / 3");
  tiers->BulletSpawned();
  EXPECT_EQ(StoredStep(), 2);
}

TEST_F(SpawnSteps, StoredStepBeyondTheTableFallsBackToTheLastWithALogLine) {
  // The table's last index is 2, so 7 is out of range. The price of 70 shows that the last step is
  // really in use, not the default price of 100.
  engine::PlayerPrefs::SetInt(BulletSpawnLevelController::kStepKey, 7);
  testing_support::LogCapture log;
  Build();
  EXPECT_TRUE(log.Contains("stored spawn step 7"));
  EXPECT_EQ(steps->currentSpawnStep, 2);
  EXPECT_EQ(tiers->GetSpawnCost(), 70);
}

// A damaged stored count (negative, or at or past its step's need, up to the largest int, which
// once overflowed at the next buy) is brought into the step with a line.
TEST_F(SpawnSteps, AStoredCountOutsideItsStepIsBroughtIntoItWithALogLine) {
  struct Case {
    int stored;
    int kept;
  };
  // A count in step 1 may run from 0 to 2, one less than its need of 3: -4 is raised to 0, while 3
  // and the largest int are lowered to 2.
  for (const Case& c : {Case{-4, 0}, Case{3, 2}, Case{2147483647, 2}}) {
    SCOPED_TRACE(c.stored);
    engine::PlayerPrefs::SetInt(BulletSpawnLevelController::kStepKey, 1);
    engine::PlayerPrefs::SetInt(BulletSpawnLevelController::kCountKey, c.stored);
    testing_support::LogCapture log;
    Build();
    EXPECT_TRUE(log.Contains("stored spawn count " + std::to_string(c.stored)));
    EXPECT_EQ(steps->currentSpawnedCount, c.kept);
    EXPECT_EQ(StoredCount(), c.kept);
    // From 2 one buy makes 3 and completes step 1; from 0 it makes 1 of 3 and the step stays.
    tiers->BulletSpawned();
    EXPECT_EQ(StoredStep(), c.kept == 2 ? 2 : 1);
    // Leaves the next pass with just the two keys it stores itself.
    engine::PlayerPrefs::DeleteAll();
  }
}

TEST(TierTable, LaterRecordsReplaceEarlierAndMissingTiersGiveDefaults) {
  engine::Engine engine;
  auto* tiers = engine::GameObject::Create("tiers")->AddComponent<BulletLevelController>();
  BulletLevelContainer a, b;
  a.level = b.level = 2;
  a.damageInt = 5;
  b.damageInt = 7;
  b.bowBoostCoefficient = 3;
  b.visualType = ObjectPooler::ObjectType::BulletLVL3Merge;
  // Both records claim tier 2; the later one wins, so the damage is 7 and not 5.
  tiers->bulletLevelContainers = {a, b};
  engine.StepFrames(1);
  EXPECT_EQ(tiers->GetDamageInt(2), 7);
  EXPECT_EQ(tiers->GetBulletBowBoost(2), 3);
  EXPECT_EQ(tiers->GetBulletVisualType(2), ObjectPooler::ObjectType::BulletLVL3Merge);
  // Tier 9 has no record: damage and force fall back to 0, but the bow boost to 1 and the visual
  // to the LVL1 type.
  EXPECT_EQ(tiers->GetDamageInt(9), 0);
  EXPECT_EQ(tiers->GetForce(9), 0.f);
  EXPECT_EQ(tiers->GetBulletBowBoost(9), 1);
  EXPECT_EQ(tiers->GetBulletVisualType(9), ObjectPooler::ObjectType::BulletLVL1Merge);
  // No spawn steps: the class defaults.
  EXPECT_EQ(tiers->GetSpawnCost(), 100);
}

}  // namespace
}  // namespace quiver::testing
