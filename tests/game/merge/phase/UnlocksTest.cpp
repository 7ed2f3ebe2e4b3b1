/*
 * Checks the unlocks that carry over from level to level: buffs, the top arrow tier with its
 * reward and board size, and the base bow. Content and PlayerPrefs are arranged first, and Build
 * or Reload then creates the phase from them. Results are read from the live managers and, where
 * progress must last, from the stored keys that the next phase starts from.
 */
#include <string>
#include <vector>

#include "engine/ui/UIInput.h"
#include "game/merge/ArrowUnlockPanel.h"
#include "game/merge/ArrowUnlockRewardManager.h"
#include "game/merge/NewModifierPanel.h"
#include "game/merge/UnlockBaseBowManager.h"
#include "game/merge/UnlockModifierManager.h"
#include "game/merge/UnlockStatesManager.h"
#include "tests/game/merge/phase/MergePhaseScene.h"
#include "tests/support/LogCapture.h"

namespace quiver::testing {
namespace {

using T = ColumnModifierType;

using Unlocks = MergePhaseScene;

// One buff is unlocked per level, X2 in level 1, Fire in 2 and X3 in 3, so the stored list grows
// across two reloads until nothing is left.
TEST_F(Unlocks, BuffsUnlockInOrderAcrossLevelsAndAreUsedFirstInTheNextLevel) {
  content.unlockOrder = {T::X2, T::Fire, T::X3};
  Build(1);
  UnlockModifierManager* unlocks = UnlockModifierManager::Instance.get();
  ASSERT_TRUE(unlocks->UnlockNextModifier());
  EXPECT_EQ(states->calls, (std::vector<std::string>{"WaitForChest"}));
  EXPECT_EQ(engine::PlayerPrefs::GetString(UnlockModifierManager::kUnlockedKey), "X2");
  // Stored at once: a reload before the panel opens keeps the first use.
  EXPECT_EQ(engine::PlayerPrefs::GetString(UnlockModifierManager::kRecentKey), "X2");

  Reload(2);
  EXPECT_TRUE(ColumnModifierController::I()->firstUse);
  EXPECT_EQ(ColumnModifierController::I()->firstType, T::X2);
  // The pointer is fetched again after a Reload, since the earlier one belongs to the phase before
  // it.
  unlocks = UnlockModifierManager::Instance.get();
  EXPECT_EQ(unlocks->GetNextModifier(), T::Fire);
  ASSERT_TRUE(unlocks->UnlockNextModifier());
  engine.Simulate(0.3);
  EXPECT_TRUE(unlocks->newModifierPanel->gameObject()->activeSelf());
  EXPECT_EQ(unlocks->newModifierPanel->modifierText->text(), "火焰 增益");

  Reload(3);
  unlocks = UnlockModifierManager::Instance.get();
  EXPECT_EQ(unlocks->unlockedColumnModifiers, (std::vector<T>{T::X2, T::Fire}));
  // This takes X3, the last of the order; from then on UnlockNextModifier returns false and
  // GetNextModifier gives None.
  ASSERT_TRUE(unlocks->UnlockNextModifier());
  EXPECT_TRUE(unlocks->HasUnlockedAllModifiers());
  EXPECT_FALSE(unlocks->UnlockNextModifier());
  EXPECT_EQ(unlocks->GetNextModifier(), T::None);
}

TEST_F(Unlocks, AStoredNameThatIsNoBuffIsSkipped) {
  // Of the four entries the empty one and Bogus yield no buff, so X2 and Fire remain in their
  // order. A recent name that matches no buff leaves firstUse false.
  engine::PlayerPrefs::SetString(UnlockModifierManager::kUnlockedKey, "X2,,Bogus,Fire");
  engine::PlayerPrefs::SetString(UnlockModifierManager::kRecentKey, "Nonsense");
  // The capture has to exist before Build, as the line is written while the phase is created.
  testing_support::LogCapture log;
  Build(1);
  EXPECT_EQ(UnlockModifierManager::Instance->unlockedColumnModifiers, (std::vector<T>{T::X2, T::Fire}));
  EXPECT_TRUE(log.Contains("stored buff 'Bogus' is no buff"));
  EXPECT_FALSE(ColumnModifierController::I()->firstUse);
  EXPECT_EQ(buffs->modifierChanceContainers.size(), 2u);
}

TEST_F(Unlocks, ANewTopTierOpensThePanelAndWidensTheBoard) {
  content.gridSizePerLevel = {{2, 2}, {2, 2}, {3, 2}, {4, 3}};
  engine::PlayerPrefs::SetInt("max_arrow_tier", 2);
  Build(1);
  ClearBoard();
  // Two arrows of tier 2 make one of tier 3, one above the stored top of 2, and that sets the
  // unlock off. The board then has the size at index 3 of the list, 4 columns by 3 rows.
  Place(0, 0, 2);
  Place(0, 1, 2);
  Cell(0, 0)->Select();
  Cell(0, 0)->Merge(Cell(0, 1));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("max_arrow_tier", 0), 3);
  EXPECT_FALSE(engine::UIInput::enabled());  // the 0.2 s lead-in
  engine.Simulate(0.3);
  EXPECT_TRUE(engine::UIInput::enabled());
  ArrowUnlockPanel* panel = UnlockStatesManager::Instance->arrowUnlockPanel.get();
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->tierText->text(), "黄金 箭矢");
  EXPECT_TRUE(panel->rewardPanelTriple->activeSelf());
  EXPECT_EQ(board->columnCount, 4);
  EXPECT_EQ(board->rowCount, 3);
}

TEST_F(Unlocks, RewardTierFollowsTheTopTierAndTheSpawnTier) {
  content.spawnSteps = {{1, 100, 32}};
  // The cases fit a reward two tiers below the top, 5 - 2 = 3, that does not drop under the spawn
  // tier of 1, where 2 - 2 would give 0.
  for (auto [top, expected] : {std::pair{5, 3}, std::pair{2, 1}}) {
    engine::PlayerPrefs::SetInt("max_arrow_tier", top);
    // board is null until the first pass has built the phase; the second pass reloads with the new
    // top tier already stored.
    if (board) Reload(1); else Build(1);
    EXPECT_EQ(ArrowUnlockRewardManager::Instance->CalculateRewardArrowTier(), expected) << top;
  }
}

TEST_F(Unlocks, TheBaseBowStopsAtTheLastBowTier) {
  content.bows = {{"MergeBow", 0}, {"MergeBow", 4}, {"MergeBow", 12}};  // fewer bows than the designed top of 7
  Build(1);
  UnlockBaseBowManager* bows = UnlockBaseBowManager::Instance.get();
  int raised = 0;
  // Three bows allow two raises, from index 0 to 2. The bound of 10 ends the loop if
  // CheckConditions stays true, so a failure shows as a wrong count and not as a hang.
  while (bows->CheckConditions() && raised < 10) {
    bows->IncreaseBaseGunIndex();
    ++raised;
  }
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(MergeGunController::kBaseGunIndexKey, 0), 2);
}

TEST_F(Unlocks, AnEmptySizeListGivesTheDefaultBoard) {
  // With no sizes there is no entry to pick for the level, so the board has to fall back to 2 by
  // 2.
  content.gridSizePerLevel.clear();
  testing_support::LogCapture log;
  Build(1);
  EXPECT_EQ(board->columnCount, 2);
  EXPECT_EQ(board->rowCount, 2);
}

}  // namespace
}  // namespace quiver::testing
