#include <string>
#include <vector>

#include "tests/game/merge/phase/MergePhaseScene.h"
#include "tests/support/LogCapture.h"

namespace quiver::testing {
namespace {

class PlaySequence : public MergePhaseScene, public ::testing::WithParamInterface<int> {};

// From Play to the hand-over: every arrow and clone reaches the bow, the average damage is
// published once, the magazine is emptied and refilled, and the stored board is left as it was.
TEST_P(PlaySequence, EveryArrowReachesTheBowAndTheRunTakesOver) {
  const int columns = GetParam();
  content.gridSizePerLevel = {{columns, 2}};
  Build(1);
  ClearBoard();
  for (int c = 0; c < columns; ++c) Place(0, c, c % 3);
  Place(1, 0, 2);
  FixRoll({ColumnModifierType::X2});  // the first column doubles its two arrows
  std::vector<int> before;
  for (int c = 0; c < columns; ++c) before.push_back(Stored(0, c));

  PressPlay();
  engine.Simulate(60.0);

  const int arrows = columns + 1;
  EXPECT_EQ(handedOver(), 1);
  EXPECT_EQ(states->calls, (std::vector<std::string>{"MergeToCollectStart", "MergeEnd", "MergeToCollectEnd"}));
  EXPECT_EQ(cleaned, 1);
  ASSERT_EQ(damages.size(), 1u);
  ASSERT_EQ(static_cast<int>(magazine.size()), arrows + 2);
  float sum = 0.f;
  for (const Bullet& b : magazine) sum += static_cast<float>(content.tiers[static_cast<size_t>(b.level)].damageInt);
  EXPECT_FLOAT_EQ(damages[0], sum / static_cast<float>(magazine.size()));
  // Column 0 first: its arrow of row 0, its clone, then row 1 and its clone.
  EXPECT_EQ(magazine[0].level, 0);
  EXPECT_EQ(magazine[1].level, 0);
  EXPECT_EQ(magazine[2].level, 2);
  EXPECT_EQ(magazine[3].level, 2);
  for (int c = 0; c < columns; ++c) {
    EXPECT_EQ(Stored(0, c), before[static_cast<size_t>(c)]);
    EXPECT_EQ(Piece(0, c), nullptr);  // flown into the bow and deleted
  }
  EXPECT_EQ(Stored(1, 0), 2);
  EXPECT_GT(guns->totalLevelTotal, 0);
}

INSTANTIATE_TEST_SUITE_P(Columns, PlaySequence, ::testing::Values(1, 2, 5));

using PlaySequenceFaults = MergePhaseScene;

TEST_F(PlaySequenceFaults, AnArrivalThatNeverComesStillEndsInTheHandOver) {
  content.gridSizePerLevel = {{3, 2}};
  Build(1);
  ClearBoard();
  Place(0, 0, 1);
  Place(0, 1, 1);
  Place(0, 2, 1);
  FixRoll({ColumnModifierType::None});
  testing_support::LogCapture log;
  PressPlay();
  // The second arrow leaves and is taken away on its way to the collector.
  for (int f = 0; f < 600 && board->SentCount() < 2; ++f) engine.StepFrames(1);
  ASSERT_EQ(board->SentCount(), 2);
  engine::Object::Destroy(Piece(0, 1)->gameObject());
  engine.Simulate(60.0);
  EXPECT_EQ(handedOver(), 1);
  EXPECT_EQ(magazine.size(), 2u);
  EXPECT_TRUE(log.Contains("arrivals missing"));
}

TEST_F(PlaySequenceFaults, PlayWithOnlyGiftsDoesNothing) {
  Build(1);
  ClearBoard();
  board->columns[0]->SpawnGift(0);
  board->PlayButton();
  EXPECT_TRUE(board->canPlayButton);
  EXPECT_FALSE(board->IsTransition);
}

TEST_F(PlaySequenceFaults, BothSlotsPromiseTheirArrivalsAndElementsBecomeTags) {
  content.gridSizePerLevel = {{2, 2}};
  Build(1);
  ClearBoard();
  Place(0, 0, 0);
  Place(0, 1, 1);
  FixRoll({ColumnModifierType::X2, ColumnModifierType::Fire});
  auto connection1 = board->onButtonPressedFirst.Add([this] {
    UtilityRoutines::I()->DelayedCall(board->delayBeforeSlotMachine + 0.02f, [this] {
      board->columns[0]->ApplySecondModifier(ColumnModifierType::X3);
      board->columns[1]->ApplySecondModifier(ColumnModifierType::Lightning);
    });
  });
  PressPlay();
  engine.Simulate(60.0);
  EXPECT_EQ(board->expectedCount, 4 + 1);  // column 0: 1 + 1 + 2; column 1: 1
  ASSERT_EQ(magazine.size(), 5u);
  EXPECT_EQ(magazine[4].tags, 2 | 4);  // fire and lightning
  EXPECT_EQ(handedOver(), 1);
}

}  // namespace
}  // namespace quiver::testing
