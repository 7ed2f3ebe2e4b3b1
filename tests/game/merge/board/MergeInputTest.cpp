/*
 * Checks how finger events drive the merge controller from idle to tapping to dragging and back,
 * and what the held arrow and its equals show meanwhile. Events are mostly handed straight to the
 * controller; the last test sends one through the input relay to check that the controller no
 * longer reacts.
 */
#include "tests/game/merge/board/BoardScene.h"

namespace quiver::testing {
namespace {

// Starts each test with two equal arrows of tier 1 at (0, 0) and (0, 1) on a level 0 board, with
// the other cells empty.
class MergeInput : public BoardScene {
 protected:
  void SetUp() override {
    BoardScene::SetUp();
    Build(0);
    Place(0, 0, 1);
    Place(0, 1, 1);
  }
  // Only the age is set, as it decides between a tap and a drag here.
  static engine::Touch Finger(float age) {
    engine::Touch t;
    t.age = age;
    return t;
  }
};

// The threshold is inclusive: an age equal to it already starts the drag. Lifting the finger
// earlier does not end the selection.
TEST_F(MergeInput, TapKeepsTheArrowSelectedUntilTheThresholdThenDrags) {
  merge->SelectGridElement(Cell(0, 0));
  EXPECT_EQ(merge->HoldingState, MergeController::State::Tapping);
  EXPECT_EQ(Cell(0, 0)->currentBullet->CurrentState, BulletMerge::State::HoldDrag);
  merge->OnFingerSet(Finger(merge->tapThreshold * 0.5f));
  EXPECT_EQ(merge->HoldingState, MergeController::State::Tapping);
  merge->OnFingerUp(Finger(0.1f));  // lifted before the threshold: still selected
  EXPECT_EQ(merge->HoldingState, MergeController::State::Tapping);
  EXPECT_EQ(merge->currentGridElement.get(), Cell(0, 0));
  merge->OnFingerSet(Finger(merge->tapThreshold));
  EXPECT_EQ(merge->HoldingState, MergeController::State::Dragging);
}

TEST_F(MergeInput, SelectedArrowRisesWhileTappingAndSettlesBack) {
  merge->SelectGridElement(Cell(0, 0));
  BulletMerge* piece = Cell(0, 0)->currentBullet.get();
  // No finger event is sent, so the rise comes from the frames alone. ToIdle() below puts the
  // piece back on its anchor at once.
  engine.Simulate(1.f);
  EXPECT_NEAR(piece->transform()->position().y, piece->yTargetOnHold, 0.01f);
  merge->ToIdle();
  EXPECT_EQ(piece->CurrentState, BulletMerge::State::Idle);
  EXPECT_EQ(piece->transform()->position(), Cell(0, 0)->bulletPosTarget->position());
}

TEST_F(MergeInput, EqualArrowsShowTheirMarkerWhileOneIsHeld) {
  auto marker = engine::GameObject::Create("marker");
  marker->SetActive(false);
  // Pieces from the test template carry no marker, so one is attached by hand, to the arrow that
  // is not held.
  Cell(0, 1)->currentBullet->bulletCanMergeObj = engine::Ref<engine::GameObject>(marker);
  merge->SelectGridElement(Cell(0, 0));
  EXPECT_TRUE(marker->activeSelf());
  merge->SwapBullets(Cell(2, 2));  // moved elsewhere: markers go
  EXPECT_FALSE(marker->activeSelf());
}

// A selection made earlier is dropped at the first event after the state changes, and a new one is
// refused.
TEST_F(MergeInput, OutsideTheMergeStateEveryEventPutsTheArrowBack) {
  merge->SelectGridElement(Cell(0, 0));
  states->CurrentState = GameStatesController::State::Runner;
  merge->OnFingerSet(Finger(1.f));
  EXPECT_EQ(merge->HoldingState, MergeController::State::Idle);
  EXPECT_FALSE(merge->currentGridElement);
  EXPECT_EQ(Cell(0, 0)->currentBullet->CurrentState, BulletMerge::State::Idle);
  merge->SelectGridElement(Cell(0, 1));
  EXPECT_EQ(merge->HoldingState, MergeController::State::Idle);
}

TEST_F(MergeInput, EmptyCellIsNotSelected) {
  merge->SelectGridElement(Cell(2, 2));
  EXPECT_EQ(merge->HoldingState, MergeController::State::Idle);
  EXPECT_FALSE(merge->currentGridElement);
}

// The state stays Tapping: the old touch neither starts a drag nor returns the arrow to idle.
// Invoking the relay's event, not the controller's method, is what tests the connection.
TEST_F(MergeInput, AfterEditFinishedNoFingerReachesTheBoard) {
  merge->SelectGridElement(Cell(0, 0));
  merge->EditFinished();
  input->onFingerSet.Invoke(Finger(5.f));
  EXPECT_EQ(merge->HoldingState, MergeController::State::Tapping);
  EXPECT_FALSE(merge->isEditable);
}

}  // namespace
}  // namespace quiver::testing
