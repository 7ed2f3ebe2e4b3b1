/*
 * Runs the slot machine that shows a buff roll and checks that the board stops waiting for it with
 * missing pictures, too few reels or a re-roll, and that unused reels are hidden. Prepare sets up
 * the types and the waiting flag, LevelGenerated starts the roll, and the tests step frames until
 * the flag falls.
 */
#include <vector>

#include "game/merge/LuckModifierHead.h"
#include "tests/game/merge/phase/MergePhaseScene.h"

namespace quiver::testing {
namespace {

using T = ColumnModifierType;

class SlotMachine : public MergePhaseScene {
 protected:
  void Prepare(std::vector<T> types, int columns, int reels) {
    content.gridSizePerLevel = {{columns, 2}};
    content.reels = reels;
    Build(1);
    buffs->fetchModifiersFromUnlocked = false;
    buffs->modifierChanceContainers.clear();
    for (T t : types) buffs->modifierChanceContainers.push_back({t});
    buffs->jackpotJustActivated = true;  // every column takes a buff
    // Play is not pressed here, so the flag is raised by hand. Without it WaitForEnd would return
    // at once and the checks after it would prove nothing.
    board->waitingForBuff = true;
  }
  // Seconds until the board's wait for the roll ends (or the limit).
  double WaitForEnd(double limit) {
    double t = 0.0;
    // The limit keeps a roll that never ends from hanging the test, so callers check
    // waitingForBuff themselves afterwards.
    while (board->waitingForBuff && t < limit) {
      engine.StepFrames(1);
      t += 1.0 / 60.0;
    }
    return t;
  }
};

TEST_F(SlotMachine, ARollWithoutPicturesStillEndsTheBoardsWait) {
  Prepare({T::RankDown, T::Grow}, 3, 5);
  buffs->LevelGenerated();
  WaitForEnd(30.0);
  EXPECT_FALSE(board->waitingForBuff);
  for (int c = 0; c < 3; ++c) EXPECT_NE(board->columns[static_cast<size_t>(c)]->modifier->CurrentType, T::None);
}

TEST_F(SlotMachine, MoreColumnsThanReelsUsesEveryReelAndEnds) {
  Prepare({T::X2, T::Fire}, 5, 3);
  buffs->LevelGenerated();
  LuckModifierHead* head = buffs->slotMachineHead.get();
  // The smaller of columns and reels counts: five columns on three reels use 3.
  EXPECT_EQ(head->slotCount, 3);
  WaitForEnd(30.0);
  EXPECT_FALSE(board->waitingForBuff);
  EXPECT_EQ(head->completedSlots, 3);
}

TEST_F(SlotMachine, AReRollCountsItsOwnReelsAndEndsOnce) {
  Prepare({T::X2, T::Fire}, 3, 5);
  buffs->LevelGenerated();
  LuckModifierHead* head = buffs->slotMachineHead.get();
  // Let the first reel stop before the luck token re-rolls.
  double t = 0.0;
  while (head->completedSlots < 1 && t < 20.0) {
    engine.StepFrames(1);
    t += 1.0 / 60.0;
  }
  ASSERT_EQ(head->completedSlots, 1);
  buffs->LevelGenerateWithLuck();
  // The reel that had stopped is forgotten. If it were kept, the count would end at 1 + 3 = 4
  // instead of the 3 expected below.
  EXPECT_EQ(head->completedSlots, 0);
  // The override spins for 6 s after its 0.5 s start: the roll cannot be over sooner.
  engine.Simulate(6.0);
  EXPECT_TRUE(board->waitingForBuff);
  WaitForEnd(30.0);
  EXPECT_FALSE(board->waitingForBuff);
  EXPECT_EQ(head->completedSlots, 3);
}

TEST_F(SlotMachine, TwoColumnsOnFourReelsHideTwoAndSlideTheEdge) {
  Prepare({T::X2}, 2, 4);
  LuckModifierHead* head = buffs->slotMachineHead.get();
  // Both positions are read before Init, which moves them.
  const float edge0 = head->rightEdge->localPosition().x;
  const float token0 = head->luckTokenTrf->localPosition().x;
  head->Init();
  EXPECT_EQ(head->slotCount, 2);
  EXPECT_FALSE(head->rotors[2]->activeSelf());
  EXPECT_FALSE(head->rotors[3]->activeSelf());
  // Two of four reels are hidden, so the edge moves by two steps and the luck token by half of
  // that, one step.
  EXPECT_FLOAT_EQ(head->rightEdge->localPosition().x, edge0 - 2.f * head->slidePerRotor);
  EXPECT_FLOAT_EQ(head->luckTokenTrf->localPosition().x, token0 - 1.f * head->slidePerRotor);
}

}  // namespace
}  // namespace quiver::testing
