// The game scene's camera rig as the state machine drives it: each phase's view is met, and the run's
// view rides behind the running player.
#include <gtest/gtest.h>

#include <string>

#include "core/camera/CameraManager.h"
#include "core/feedback/CameraShakeManager.h"
#include "core/feedback/CameraShaker.h"
#include "engine/math/Quaternion.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/merge/GridMerge.h"
#include "game/runner/PlayerMovementController.h"
#include "game/scenes/GameScene.h"
#include "game/states/GameStatesController.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace quiver;

namespace {

class FlowRecipeTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    Screen::SetResolution(540, 960);
    PlayerPrefs::SetInt("merge_tutorial_completed", 1);
    SceneManager::RegisterScene(1, "Game", BuildGameScene);
    SceneManager::LoadScene(1);
    engine.Simulate(1.0);  // the level is built and the merge phase has begun
    states = GameStatesController::I();
    ASSERT_TRUE(states);
    ASSERT_TRUE(Camera::main());
  }

  // How far the rig is from a view: position in units, rotation in degrees.
  static float Off(const Transform* rig, const Transform* view) { return (rig->position() - view->position()).magnitude(); }
  static float Turn(const Transform* rig, const Transform* view) { return Quaternion::Angle(rig->rotation(), view->rotation()); }
  Transform* Rig() const { return CameraManager::I()->camParent.get(); }

  GameStatesController* states = nullptr;
};

TEST_F(FlowRecipeTest, EachPhaseMeetsItsViewAndTheRunViewRidesBehindThePlayer) {
  // The camera draws from the rig's pose, a shake aside.
  EXPECT_LT((Camera::main()->transform()->position() - Rig()->position()).magnitude(), 1e-3f);
  EXPECT_EQ(states->CurrentState, GameState::Merge);
  EXPECT_LT(Off(Rig(), states->camMergeTarget.get()), 1e-3f);
  EXPECT_LT(Turn(Rig(), states->camMergeTarget.get()), 0.1f);

  // Play with one arrow on the board: the arrows go to the bow under the collect view, then the run.
  GridMerge* board = GridMerge::I();
  ASSERT_TRUE(board);
  ASSERT_TRUE(board->SpawnArrowInLevel(0));
  board->PlayButton();
  bool metCollect = false;
  for (int frame = 0; frame < 60 * 30 && states->CurrentState != GameState::Runner; ++frame) {
    engine.Tick();
    if (states->CurrentState == GameState::MergeToCollect && Off(Rig(), states->camCollect.get()) < 1e-3f &&
        Turn(Rig(), states->camCollect.get()) < 0.1f)
      metCollect = true;
  }
  EXPECT_TRUE(metCollect) << "the collect view while the arrows go to the bow";
  ASSERT_EQ(states->CurrentState, GameState::Runner);
  PlayerMovementController* player = PlayerMovementController::I();
  ASSERT_TRUE(player);
  const Vector3 runStart = player->GetPosition();
  for (int second = 1; second <= 3; ++second) {
    engine.Simulate(1.0);
    SCOPED_TRACE("after " + std::to_string(second) + " s of the run");
    ASSERT_EQ(states->CurrentState, GameState::Runner);
    // Smoothed: behind the view by a little at the run's speed, never left at the start.
    EXPECT_LT(Off(Rig(), states->camRunner.get()), 1.5f);
    EXPECT_LT(Turn(Rig(), states->camRunner.get()), 5.f);
  }
  EXPECT_GT((player->GetPosition() - runStart).magnitude(), 10.f) << "the player ran on";

  states->InGameToEndGameStart(nullptr);
  engine.Simulate(1.0);  // the move to the shooting view (0.6 s) and its start
  ASSERT_EQ(states->CurrentState, GameState::FPS);
  engine.Simulate(0.5);
  EXPECT_LT(Off(Rig(), states->camFPS.get()), 1e-3f) << "the shooting view holds the rig";
  EXPECT_LT(Turn(Rig(), states->camFPS.get()), 0.1f);
}

TEST_F(FlowRecipeTest, ShakesComeFromContentAndMoveOnlyTheCamera) {
  CameraShakeManager* shakes = CameraShakeManager::I();
  ASSERT_TRUE(shakes);
  for (CameraShakeType type : {CameraShakeType::Light, CameraShakeType::Normal, CameraShakeType::Hard,
                               CameraShakeType::Nuke, CameraShakeType::Firecrackers})
    EXPECT_TRUE(shakes->cameraShakeTypeToPresets.contains(type)) << static_cast<int>(type);
  CameraShaker* shaker = CameraShaker::Instance();
  ASSERT_TRUE(shaker);
  EXPECT_EQ(shaker->gameObject(), Camera::main()->gameObject());

  const Vector3 rigAt = Rig()->position();
  shakes->ShakeCamera(CameraShakeType::Normal);
  engine.Simulate(0.2);
  EXPECT_GT((Camera::main()->transform()->position() - Rig()->position()).magnitude(), 1e-3f) << "the camera shakes";
  EXPECT_LT((Rig()->position() - rigAt).magnitude(), 1e-3f) << "the rig stays on its view";
  engine.Simulate(2.0);
  EXPECT_LT((Camera::main()->transform()->position() - Rig()->position()).magnitude(), 1e-3f) << "and settles back";
}

}  // namespace
