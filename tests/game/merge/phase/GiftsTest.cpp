#include <cstdint>
#include <string>

#include "engine/math/Random.h"
#include "game/ads/AdManagerBase.h"
#include "game/economy/SkipItManager.h"
#include "game/merge/BulletLevelController.h"
#include "game/merge/GiftManager.h"
#include "game/merge/GiftOpenManager.h"
#include "game/merge/GridGiftBehaviour.h"
#include "game/merge/GridMysteryBoxBehaviour.h"
#include "game/merge/GridMysteryBoxManager.h"
#include "game/merge/MergeController.h"
#include "game/merge/UnlockStatesManager.h"
#include "tests/game/merge/phase/MergePhaseScene.h"

namespace quiver::testing {
namespace {

class Gifts : public MergePhaseScene {
 protected:
  void Touch(int row, int column) { MergeController::I()->SelectGridElement(Cell(row, column)); }
};

TEST_F(Gifts, AGiftsArrowKeepsItsCellAgainstABuyInTheSameMoment) {
  engine::PlayerPrefs::SetInt("CurrentPrecise_totalCoin", 1000);
  Build(1);
  ClearBoard();
  GiftOpenManager::Instance->moneyPossibility = 0.f;  // this gift opens into an arrow
  GiftManager::I()->GainGift(false, 1);
  engine.Simulate(0.6);
  ASSERT_TRUE(Piece(0, 0));
  ASSERT_FALSE(Piece(0, 0)->isBullet());
  Touch(0, 0);  // opens: the cell is reserved for the gift's arrow
  board->SpawnOneOrdered();
  EXPECT_EQ(TierAt(0, 1), 0);  // the bought arrow went to the next cell
  board->SpawnArrowInLevel(1);
  EXPECT_EQ(TierAt(1, 0), 1);  // so did a reward arrow
  engine.Simulate(0.6);
  ASSERT_TRUE(Piece(0, 0));
  EXPECT_TRUE(Piece(0, 0)->isBullet());
  EXPECT_TRUE(GiftManager::I()->exceptionList.empty());
}

TEST_F(Gifts, ThreeGiftsAndTwoFreeCellsLeaveOneWaiting) {
  content.gridSizePerLevel = {{2, 2}};
  Build(1);
  ClearBoard();
  Place(0, 0, 0);
  Place(0, 1, 0);
  GiftManager::I()->GainGift(false, 3);
  engine.Simulate(2.0);
  EXPECT_FALSE(Piece(1, 0)->isBullet());
  EXPECT_FALSE(Piece(1, 1)->isBullet());
  EXPECT_EQ(GiftManager::I()->totalGiftContainer.currentPreciseCoin, 1);
  GiftManager::I()->ReduceGift(false, 5);  // never below zero
  EXPECT_EQ(GiftManager::I()->totalGiftContainer.currentPreciseCoin, 0);
}

// The draw r from 0 to 99 opens the gift into coins when the coin share x 100 reaches it.
TEST_F(Gifts, TheCoinShareDecidesOnItsOwnBoundaryDraw) {
  struct Case {
    int draw;
    bool coins;
  };
  const Case cases[] = {{0, true}, {19, true}, {20, true}, {21, false}, {99, false}};
  Build(1);
  GiftOpenManager* opener = GiftOpenManager::Instance.get();
  opener->moneyPossibility = 0.2f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    ClearBoard();
    // A seed whose first draw from 0 to 99 is the case's.
    std::uint32_t seed = 0;
    while (engine::Random(seed).NextInt(0, 100) != c.draw) ++seed;
    engine::Random::InitState(seed);
    opener->CreateGiftBullet(1, Cell(0, 0));
    engine.Simulate(0.3);
    EXPECT_EQ(Piece(0, 0) == nullptr, c.coins);
  }
}

TEST_F(Gifts, GiftTierStaysWithinItsBoundsAtEverySpawnTier) {
  Build(1);
  GiftOpenManager* opener = GiftOpenManager::Instance.get();
  UnlockStatesManager::Instance->maxArrowTier = 9;
  for (int draw = 0; draw < 200; ++draw) {
    const int tier = opener->CalculateGiftTier();
    EXPECT_GE(tier, 0);
    EXPECT_LE(tier, 3);
  }
}

TEST_F(Gifts, ASpawnTierAboveTheGiftCapGivesTheSpawnTier) {
  content.spawnSteps = {{0, 100, 32}, {5, 100, 32}};
  engine::PlayerPrefs::SetInt("current_bullet_spawn_state", 1);
  engine::PlayerPrefs::SetInt("max_arrow_tier", 9);
  Build(1);
  for (int draw = 0; draw < 50; ++draw) EXPECT_EQ(GiftOpenManager::Instance->CalculateGiftTier(), 5);
}

class RewardedArrows : public MergePhaseScene {
 protected:
  void WithFacade() {
    engine::GameObject* ads = engine::GameObject::Create("ads");
    facade = ads->AddComponent<AdManagerBase>();
  }
  AdManagerBase* facade = nullptr;
};

struct PriceCase {
  const char* name;
  bool covered;
  bool throughAdvertisement;  // the rewarded buy; otherwise a reward's SpawnArrowInLevel
};

class RewardArrowPrice : public RewardedArrows, public ::testing::WithParamInterface<PriceCase> {};

// A reward arrow counts as a spawn and takes the spawn price when the total covers it, as a fill
// does; a total short of the price stays as it is.
TEST_P(RewardArrowPrice, IsTakenOnlyWhenTheTotalCoversIt) {
  const PriceCase c = GetParam();
  Build(3, [this] { WithFacade(); });
  engine.Simulate(1.0);
  ClearBoard();
  const int price = BulletLevelController::I()->GetSpawnCost();
  ASSERT_GT(price, 0);
  const int start = c.covered ? price + 7 : price - 1;
  coins->totalCoinContainer.currentPreciseCoin = start;
  if (c.throughAdvertisement) {
    board->SpawnOneOrderedWithAd();
    engine.Simulate(3.0);
    EXPECT_FALSE(board->spawnWithAdRoutine.IsRunning());
  } else {
    EXPECT_TRUE(board->SpawnArrowInLevel(0));
  }
  EXPECT_GE(TierAt(0, 0), 0);
  EXPECT_EQ(coins->totalCoinContainer.currentPreciseCoin, c.covered ? 7 : start);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardArrowPrice,
                         ::testing::Values(PriceCase{"WatchedCovered", true, true}, PriceCase{"WatchedShort", false, true},
                                           PriceCase{"RewardCovered", true, false}, PriceCase{"RewardShort", false, false}),
                         [](const ::testing::TestParamInfo<PriceCase>& info) { return std::string(info.param.name); });

TEST_F(RewardedArrows, ASkipItTokenPaysTheRewardedArrowOnceForTwoPresses) {
  // Too few coins for a buy: the rewarded buy is the one on offer.
  engine::PlayerPrefs::SetInt("CurrentPrecise_totalCoin", 10);
  engine::PlayerPrefs::SetInt("CurrentPrecise_skipItCount", 1);
  SkipItManager* tokens = nullptr;
  Build(3, [this, &tokens] {
    WithFacade();
    tokens = engine::GameObject::Create("tokens")->AddComponent<SkipItManager>();
  });
  engine.Simulate(1.0);
  ClearBoard();
  ASSERT_TRUE(board->spawnButtonWithAd->gameObject()->activeInHierarchy());
  ASSERT_TRUE(board->skipItMode);
  board->SpawnOneOrderedWithAd();
  board->SpawnOneOrderedWithAd();  // the token is being spent: refused
  engine.Simulate(1.0);
  EXPECT_EQ(tokens->GetCurrentSkipIt(), 0);
  int arrows = 0;
  for (auto& column : board->columns)
    for (auto& cell : column->elements) arrows += cell->currentBullet ? 1 : 0;
  EXPECT_EQ(arrows, 1);
  EXPECT_EQ(coins->totalCoinContainer.currentPreciseCoin, 10);
  EXPECT_FALSE(board->rewardedUseLock);
  EXPECT_FALSE(board->skipItMode);  // no token left: the button is back to its advertisement
}

TEST_F(RewardedArrows, TheMysteryBoxPlacesAnArrowOneBelowTheTopTier) {
  engine::PlayerPrefs::SetInt("CurrentPrecise_totalCoin", 1000);
  engine::PlayerPrefs::SetInt("max_arrow_tier", 5);
  content.mysteryBoxLevelTreshold = 0;
  Build(6, [this] { WithFacade(); });
  ClearBoard();
  engine.Simulate(5.0);  // the box appears from 3 s + 1 s on
  GridMysteryBoxManager* boxes = GridMysteryBoxManager::Instance.get();
  ASSERT_TRUE(boxes->gridMysteryBox);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("grid_mysterybox_counter", 0), 3);
  GridElement* cell = boxes->gridMysteryBox->CurrentGridElement.get();
  const int price = BulletLevelController::I()->GetSpawnCost();
  MergeController::I()->SelectGridElement(cell);
  engine.Simulate(2.0);
  EXPECT_EQ(TierAt(cell->rowIndex, cell->columnIndex), 4);  // one below the top tier made
  EXPECT_EQ(coins->totalCoinContainer.currentPreciseCoin, 1000 - price);  // a spawn like any other
}

}  // namespace
}  // namespace quiver::testing
