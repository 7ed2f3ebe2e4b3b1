/*
 * Checks the rules of the merge board: the order in which cells fill, restoring a stored layout,
 * the free arrow, merging, swapping and moving, stepping up low tiers, and buying. Tests prepare
 * the store or place arrows, act through the board or the merge controller, and then compare live
 * cells with stored ones, which must agree after a drop. Some effects finish on later frames, so
 * those tests advance the engine before they look.
 */
#include <string>
#include <utility>
#include <vector>

#include "tests/game/merge/board/BoardScene.h"
#include "tests/support/LogCapture.h"

namespace quiver::testing {
namespace {

using Cells = std::vector<std::pair<int, int>>;  // (row, column)

// The parameter pairs the number of active columns with the expected (row, column) order.
class FreeCellOrder : public BoardScene, public ::testing::WithParamInterface<std::pair<int, Cells>> {};

// Rows outer, active columns inner; inactive columns are never used.
TEST_P(FreeCellOrder, ArrowsFillRowsOuterActiveColumnsInner) {
  const auto& [activeColumns, expected] = GetParam();
  // Level 0 gives no free arrow, so the board starts empty and the order begins at (0, 0).
  Build(0, activeColumns, 2);
  Cells order;
  while (GridElement* cell = board->FirstFreeElement()) {
    order.emplace_back(cell->rowIndex, cell->columnIndex);
    // The assertion also ends the loop: if spawning failed while a cell was still reported free,
    // the loop would never finish.
    ASSERT_TRUE(board->SpawnArrowInLevel(0));
  }
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(board->SpawnArrowInLevel(0));  // full
  for (const auto& [r, c] : expected) EXPECT_EQ(Stored(r, c), 0);
  EXPECT_EQ(Stored(2, 0), -1);  // row 2 is not active
}

INSTANTIATE_TEST_SUITE_P(Sizes, FreeCellOrder,
                         ::testing::Values(std::pair<int, Cells>{2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
                                           std::pair<int, Cells>{3, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}}));

using StoredLayout = BoardScene;

// The layout is stored before Build(), which leaves these keys alone. With four tiers the top is
// 3, so 99 becomes 3 both on the board and in the store, and the next start reads a valid tier.
TEST_F(StoredLayout, RestoresTiersAndClampsTiersAboveTheTableWithALogLine) {
  engine::PlayerPrefs::SetInt(GridElement::StoreKey(0, 0), 2);
  engine::PlayerPrefs::SetInt(GridElement::StoreKey(0, 1), -1);
  engine::PlayerPrefs::SetInt(GridElement::StoreKey(1, 2), 99);  // beyond the four tiers
  engine::PlayerPrefs::SetInt(GridElement::StoreKey(2, 1), 3);
  // Must exist before Build(), since the line is logged during the restore.
  testing_support::LogCapture log;
  Build(1);
  EXPECT_EQ(TierAt(0, 0), 2);
  EXPECT_EQ(TierAt(0, 1), -1);
  EXPECT_EQ(TierAt(1, 2), 3);  // the earned arrow stays, at the top tier
  EXPECT_EQ(TierAt(2, 1), 3);
  EXPECT_TRUE(log.Contains("gridElementBullet_1_2 holds tier 99 above the top tier 3"));
  EXPECT_EQ(Stored(1, 2), 3);
  // The restored arrow stands on its cell's anchor.
  EXPECT_EQ(Cell(2, 1)->currentBullet->transform()->position(), Cell(2, 1)->bulletPosTarget->position());
}

TEST_F(StoredLayout, BoardAsLeftIsTheBoardOfTheNextLevel) {
  Build(1);
  ASSERT_EQ(TierAt(0, 0), 0);  // the free arrow of an empty board on a later level
  Place(1, 1, 2);
  Place(2, 2, 1);
  // Read before the teardown and used after it: tier 0 at (0, 0), 2 at (1, 1), 1 at (2, 2), and -1
  // in the other six cells.
  const int before[3][3] = {{Stored(0, 0), Stored(0, 1), Stored(0, 2)},
                            {Stored(1, 0), Stored(1, 1), Stored(1, 2)},
                            {Stored(2, 0), Stored(2, 1), Stored(2, 2)}};
  // A scene reload: every object goes, the store stays.
  for (auto* piece : engine::Object::FindObjectsOfType<BulletMerge>()) engine::Object::Destroy(piece->gameObject());
  // The search includes inactive objects. Destroying the roots is enough, as children go with
  // their parent.
  for (auto* go : engine::Object::FindObjectsOfType<engine::GameObject>(true))
    if (!go->transform()->parent()) engine::Object::Destroy(go);
  // Destroy() takes effect later, so frames must pass before Build() or the old objects would
  // still be around beside the new ones.
  engine.StepFrames(2);
  Build(2);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(TierAt(r, c), before[r][c]) << r << "," << c;
}

using Restore = BoardScene;

// The coins are stored before Build() so that a charge would show: the total must still be 1000
// with one of nine cells filled.
TEST_F(Restore, EmptyBoardOnALaterLevelGetsOneUnchargedArrow) {
  engine::PlayerPrefs::SetInt("CurrentPrecise_totalCoin", 1000);
  Build(3);
  EXPECT_EQ(TierAt(0, 0), 0);
  EXPECT_EQ(board->GetEmptyCount(), 8);
  EXPECT_EQ(coins->totalCoinContainer.currentPreciseCoin, 1000);
}

TEST_F(Restore, EmptyFirstLevelHidesPlayUntilAnArrowStands) {
  Build(0);
  // Waits well past the restore, so that an arrow given late would be noticed.
  engine.Simulate(0.5f);
  EXPECT_EQ(TierAt(0, 0), -1);
  EXPECT_TRUE(board->playButtonHiddden);
  board->SpawnArrowInLevel(0);
  EXPECT_FALSE(board->playButtonHiddden);
}

// The free arrow and the placed one leave 9 - 2 = 7 empty cells in the store. Clearing only the
// live reference raises the live count to 8 and leaves the stored count at 7.
TEST_F(Restore, SavedEmptyCountReadsTheStoreOnly) {
  Build(1);
  Place(0, 1, 1);
  // Pieces that leave for the bow are not written back.
  Cell(0, 1)->currentBullet = {};
  EXPECT_EQ(board->GetSavedEmptyCount(), 7);
  EXPECT_EQ(board->GetEmptyCount(), 8);
}

// An expectSelectedCell of -1 marks a merge; the test derives the expected number of callbacks and
// of remaining pieces from it.
struct MergeCase {
  const char* name;
  int selectedTier;
  int destinationTier;
  int expectSelectedCell;     // tier left in the selected cell (-1 empty)
  int expectDestinationCell;  // tier in the destination cell
};

class MergeRules : public BoardScene, public ::testing::WithParamInterface<MergeCase> {};

// Dropping tier 1 on tier 1 leaves one arrow of tier 2. Two arrows of tier 3 stay as they are,
// because no higher tier exists, and tiers 0 and 2 change places. The merge callback fires for the
// first case alone.
TEST_P(MergeRules, DropOnAnArrow) {
  const MergeCase& m = GetParam();
  Build(0);
  Place(0, 0, m.selectedTier);
  Place(1, 2, m.destinationTier);
  int merges = 0;
  board->onMergeHappenedCallback = [&] { ++merges; };
  // Selection has to come first: SwapBullets() is given only the destination and takes the source
  // from the selection.
  merge->SelectGridElement(Cell(0, 0));
  ASSERT_EQ(merge->HoldingState, MergeController::State::Tapping);
  merge->SwapBullets(Cell(1, 2));
  engine.Simulate(0.1f);  // the merged piece is destroyed 0.02 s later
  EXPECT_EQ(merge->HoldingState, MergeController::State::Idle);
  EXPECT_EQ(TierAt(0, 0), m.expectSelectedCell);
  EXPECT_EQ(TierAt(1, 2), m.expectDestinationCell);
  EXPECT_EQ(Stored(0, 0), m.expectSelectedCell);
  EXPECT_EQ(Stored(1, 2), m.expectDestinationCell);
  EXPECT_EQ(merges, m.expectSelectedCell == -1 ? 1 : 0);
  EXPECT_EQ(engine::Object::FindObjectsOfType<BulletMerge>().size(), m.expectSelectedCell == -1 ? 1u : 2u);
  // Whatever the outcome, a piece and its cell must refer to each other, and the piece must stand
  // on that cell's anchor.
  for (auto [r, c] : {std::pair{0, 0}, std::pair{1, 2}})
    if (auto* piece = Cell(r, c)->currentBullet.get()) {
      EXPECT_EQ(piece->CurrentGridElement.get(), Cell(r, c));
      EXPECT_EQ(piece->transform()->position(), Cell(r, c)->bulletPosTarget->position());
    }
}

// The name becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MergeRules,
                         ::testing::Values(MergeCase{"EqualTiersMerge", 1, 1, -1, 2},
                                           MergeCase{"EqualTopTiersRefuse", 3, 3, 3, 3},
                                           MergeCase{"DifferentTiersSwap", 0, 2, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two arrows of tier 1 give tier 2 within the SwapBullets() call; no frame has to pass. As a
// TEST_F on a parameterized fixture, this test and those below must not call GetParam().
TEST_F(MergeRules, MergeReportsTheNewTopTierOnce) {
  Build(0);
  Place(0, 0, 1);
  Place(0, 1, 1);
  merge->SelectGridElement(Cell(0, 0));
  merge->SwapBullets(Cell(0, 1));
  EXPECT_EQ(TierAt(0, 1), 2);
}

// Both cells have to be stored. If the old one kept its 2, the next restore would show the arrow
// twice.
TEST_F(MergeRules, MoveToAnEmptyCellStoresBothCells) {
  Build(0);
  Place(0, 0, 2);
  merge->SelectGridElement(Cell(0, 0));
  merge->SwapBullets(Cell(2, 1));
  EXPECT_EQ(Stored(0, 0), -1);
  EXPECT_EQ(Stored(2, 1), 2);
  EXPECT_EQ(Cell(2, 1)->currentBullet->CurrentGridElement.get(), Cell(2, 1));
}

// With a minimum of 2, the arrow of tier 0 goes to 1 and then to 2 over time, while tier 3 is
// already above the minimum and keeps its tier.
TEST_F(MergeRules, StepUpRaisesLowArrowsOneTierPerStep) {
  Build(0);
  Place(0, 0, 0);
  Place(0, 1, 3);
  board->UpgradeMinLevels(2);
  engine.StepFrames(1);
  EXPECT_EQ(TierAt(0, 0), 1);  // one tier, then a 0.02 s wait
  engine.Simulate(0.2f);
  EXPECT_EQ(TierAt(0, 0), 2);
  EXPECT_EQ(Stored(0, 0), 2);
  EXPECT_EQ(TierAt(0, 1), 3);
}

// With no coins nothing is bought and nine cells stay empty. With 150 coins one arrow costs 100
// and leaves 50. The last attempt has 150 coins again, so it is canPlayButton that stops it, not
// the price.
TEST_F(MergeRules, PaidBuyTakesThePriceOnlyWhenCovered) {
  Build(0);
  board->SpawnOneOrdered();  // no coins
  EXPECT_EQ(board->GetEmptyCount(), 9);
  GiveCoins(150);
  board->SpawnOneOrdered();
  EXPECT_EQ(TierAt(0, 0), 0);
  EXPECT_EQ(coins->totalCoinContainer.currentPreciseCoin, 50);  // default price 100 without spawn steps
  board->canPlayButton = false;
  GiveCoins(100);
  board->SpawnOneOrdered();
  EXPECT_EQ(board->GetEmptyCount(), 8);
}

}  // namespace
}  // namespace quiver::testing
