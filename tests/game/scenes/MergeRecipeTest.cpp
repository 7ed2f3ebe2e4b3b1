#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/merge/BulletMerge.h"
#include "game/merge/ColumnModifier.h"
#include "game/merge/GridColumn.h"
#include "game/merge/GridElement.h"
#include "game/merge/GridMerge.h"
#include "game/merge/MergeController.h"
#include "game/merge/MergeGunController.h"
#include "game/merge/UnlockStatesManager.h"
#include "game/runner/MagazineController.h"
#include "game/scenes/GameScene.h"
#include "support/EngineFixture.h"

using namespace quiver;
using engine::GameObject;
using engine::SceneManager;

namespace {

// The game scene as the application builds it, driven through its merge phase from an empty
// board: two buys, a merge, Play, and the hand-over of the arrows to the run.
class MergeRecipeTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    // These cases drive the board by hand; the first-merge tutorial (a fresh install's first
    // level) has its own test.
    engine::PlayerPrefs::SetInt("merge_tutorial_completed", 1);
    SceneManager::RegisterScene(1, "Game", BuildGameScene);
  }
  void Load() {
    SceneManager::LoadScene(1);
    engine.StepFrames(30);
    board = GridMerge::I();
    ASSERT_TRUE(board);
    // The run's magazine, as the run places it.
    if (!MagazineController::I()) magazine = GameObject::Create("Magazine")->AddComponent<MagazineController>();
    magazine = MagazineController::I();
    board->onDamageRegistered.Add(board, [this] { ++damageRegistered; });
  }
  GridElement* Cell(int row, int column) { return board->columns[static_cast<size_t>(column)]->elements[static_cast<size_t>(row)].get(); }
  int TierAt(int row, int column) {
    GridElement* cell = Cell(row, column);
    return cell->currentBullet ? cell->currentBullet->Level : -1;
  }
  void BuyMergeAndPlay() {
    board->spawnButton->onClick.Invoke();
    board->spawnButton->onClick.Invoke();
    ASSERT_EQ(TierAt(0, 0), 0);
    ASSERT_EQ(TierAt(0, 1), 0);
    EXPECT_FALSE(board->playButtonHiddden);
    MergeController::I()->SelectGridElement(Cell(0, 1));
    MergeController::I()->SwapBullets(Cell(0, 0));
    ASSERT_EQ(TierAt(0, 0), 1);
    engine.StepFrames(30);  // the new-tier panel's lead-in and the wider board
    board->playButton->onClick.Invoke();
    engine.StepFrames(60 * 60);
  }

  GridMerge* board = nullptr;
  MagazineController* magazine = nullptr;
  int damageRegistered = 0;
};

TEST_F(MergeRecipeTest, FromAnEmptyBoardThroughBuyMergeAndPlayToTheHandOver) {
  engine::PlayerPrefs::SetInt("CurrentPrecise_totalCoin", 1000);
  Load();
  EXPECT_EQ(board->GetEmptyCount(), 4);  // the first board: two columns of two
  EXPECT_TRUE(board->playButtonHiddden);
  BuyMergeAndPlay();
  EXPECT_EQ(CurrencyManager::I()->totalCoinContainer.currentPreciseCoin, 800);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("max_arrow_tier", 0), 1);
  EXPECT_EQ(board->columnCount, 3);
  EXPECT_EQ(damageRegistered, 1);
  EXPECT_FLOAT_EQ(board->averageDamage, 2.f);  // one arrow of tier 1
  ASSERT_EQ(magazine->bullets.size(), 1u);
  EXPECT_EQ(magazine->bullets[0]->bulletLevel, 1);
  EXPECT_EQ(TierAt(0, 0), -1);  // flown into the bow
  EXPECT_EQ(engine::PlayerPrefs::GetInt(GridElement::StoreKey(0, 0), -1), 1);  // the next level gets it back
  EXPECT_EQ(MergeGunController::I()->totalLevelTotal, 2);  // tier 1's bow boost
  EXPECT_TRUE(MergeGunController::I()->currentGun);
}

TEST_F(MergeRecipeTest, TheLevelAfterABuffUnlockDoublesEveryArrow) {
  engine::PlayerPrefs::SetInt("CurrentPrecise_totalCoin", 1000);
  engine::PlayerPrefs::SetString("unlocked_column_modifiers", "X2");
  engine::PlayerPrefs::SetString("recently_unlocked_column_modifier", "X2");
  Load();
  BuyMergeAndPlay();
  EXPECT_EQ(board->columns[0]->modifier->CurrentType, ColumnModifierType::X2);
  EXPECT_EQ(damageRegistered, 1);
  ASSERT_EQ(magazine->bullets.size(), 2u);  // the arrow and its clone
  EXPECT_EQ(magazine->bullets[1]->bulletLevel, 1);
}

}  // namespace
