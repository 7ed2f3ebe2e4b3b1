/*
 * Plays the merge tutorial through a buy, a merge, closing the unlock panel and pressing Play, and
 * checks the step number along the way. Progress is read from the tutorial's Step(), from the
 * board's lock and from the completed key in PlayerPrefs. Stored values therefore have to be set
 * before Build creates the phase.
 */
#include "game/merge/ArrowUnlockPanel.h"
#include "game/merge/MergeController.h"
#include "game/merge/MergeTutorialController.h"
#include "tests/game/merge/phase/MergePhaseScene.h"

namespace quiver::testing {
namespace {

class Tutorial : public MergePhaseScene {
 protected:
  // The completed key is removed after the base set-up, so a test starts as a new player unless it
  // stores the key itself before Build.
  void SetUp() override {
    MergePhaseScene::SetUp();
    engine::PlayerPrefs::DeleteKey(MergeTutorialController::kCompletedKey);
  }
  // Two calls stand for one drag: the source cell has to be selected before SwapBullets names the
  // target.
  void Merge(int fromRow, int fromColumn, int toRow, int toColumn) {
    MergeController* input = MergeController::I();
    input->SelectGridElement(Cell(fromRow, fromColumn));
    input->SwapBullets(Cell(toRow, toColumn));
  }
  MergeTutorialController* tutorial() { return phase->GetComponentInChildren<MergeTutorialController>(true); }
};

// The first merge ends the tutorial for good; later buys and merges leave it alone.
TEST_F(Tutorial, WalksThroughOneBuyAndOneMergeOnly) {
  // 40 stored coins and a configured bonus of 50 keep the sources of money apart: 40 + 100 = 140,
  // whereas the bonus on top would give 190.
  engine::PlayerPrefs::SetInt("CurrentPrecise_totalCoin", 40);
  engine::PlayerPrefs::SetInt("bonus_money_level", 1);
  Build(1, [this] { coins->bonusMoneysPerLevel = {0, 50}; });
  engine.Simulate(1.5);
  EXPECT_EQ(coins->totalCoinContainer.currentPreciseCoin, 140);  // exactly the first arrow's price, no bonus
  EXPECT_TRUE(board->tutorialLock);
  ASSERT_EQ(TierAt(0, 0), 0);
  board->PlayButton();
  EXPECT_TRUE(board->canPlayButton);  // Play is ignored until the first merge

  board->spawnButton->onClick.Invoke();  // the buy
  EXPECT_EQ(tutorial()->Step(), 2);
  ASSERT_EQ(TierAt(0, 1), 0);
  Merge(0, 1, 0, 0);
  EXPECT_EQ(TierAt(0, 0), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(MergeTutorialController::kCompletedKey, 0), 1);
  EXPECT_FALSE(board->tutorialLock);
  EXPECT_EQ(tutorial()->Step(), 3);

  coins->GainCurrency(false, 1000);
  board->spawnButton->onClick.Invoke();
  board->spawnButton->onClick.Invoke();
  EXPECT_EQ(tutorial()->Step(), 3);  // no second walk-through
  Merge(0, 1, 0, 2);
  EXPECT_EQ(tutorial()->Step(), 3);
  // With the callback empty, later merges have no way left to advance the tutorial through it.
  EXPECT_FALSE(static_cast<bool>(board->onMergeHappenedCallback));

  engine.Simulate(0.5);
  ArrowUnlockPanel* panel = phase->GetComponentInChildren<ArrowUnlockPanel>(true);
  panel->OnClose();
  EXPECT_EQ(tutorial()->Step(), 4);
  board->playButton->onClick.Invoke();
  EXPECT_EQ(tutorial()->Step(), 5);
  EXPECT_FALSE(board->canPlayButton);  // Play now works
}

// The 1.5 s are the same wait after which a new player's board is locked in the test above.
TEST_F(Tutorial, AReturningPlayerSeesNothing) {
  engine::PlayerPrefs::SetInt(MergeTutorialController::kCompletedKey, 1);
  Build(1);
  engine.Simulate(1.5);
  EXPECT_EQ(tutorial()->Step(), 0);
  EXPECT_FALSE(board->tutorialLock);
}

}  // namespace
}  // namespace quiver::testing
