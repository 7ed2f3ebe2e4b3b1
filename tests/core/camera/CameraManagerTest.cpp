/*
 * Tests the camera rig: how it is placed between a base and a look follower, and how timed moves,
 * a lock and temporary speed changes override that or return to it. A move clears canUpdateCam,
 * which holds the rig; the flag comes back a frame after the completion callback. That gap matters
 * when a completion starts another move, because the finished move still has a step to run.
 * Several tests switch following off, so that only the moves place the rig.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/base/UtilityRoutines.h"
#include "core/camera/CameraManager.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace quiver;

namespace {

class CameraRigTest : public ::testing::Test {
 protected:
  CameraRigTest() {
    GameObject* rigObject = GameObject::Create("rig");
    // Kept inactive until the references and the update type are set, so the component does not
    // become active with empty fields.
    rigObject->SetActive(false);
    rig = rigObject->AddComponent<CameraManager>();
    GameObject* parent = GameObject::Create("camParent");
    GameObject* child = GameObject::Create("camChild", parent->transform());
    base = GameObject::Create("base")->AddComponent<GenericFollower>();
    look = GameObject::Create("look")->AddComponent<GenericFollower>();
    rig->camParent = Ref<Transform>(parent->transform());
    rig->camChild = Ref<Transform>(child->transform());
    rig->cameraBaseFollower = Ref<GenericFollower>(base);
    rig->cameraLookFollower = Ref<GenericFollower>(look);
    rig->updateType = FollowerUpdateTypes::Late;
    rigObject->SetActive(true);
  }

  std::vector<int> completed;  // written by onComplete callbacks, so before the engine
  Engine engine;
  UtilityRoutines* host = GameObject::Create("host")->AddComponent<UtilityRoutines>();
  // These null initialisers run before the constructor body, which then fills the pointers. The
  // engine declared above already exists by that time.
  CameraManager* rig = nullptr;
  GenericFollower* base = nullptr;
  GenericFollower* look = nullptr;

  Transform* Place(const char* name, Vector3 position, Vector3 euler = {}) {
    Transform* t = GameObject::Create(name)->transform();
    t->SetPosition(position);
    t->SetEulerAngles(euler);
    return t;
  }
  Transform* cam() { return rig->camParent.get(); }
};

TEST_F(CameraRigTest, ZoomPlacesTheRigBetweenTheFollowers) {
  base->transform()->SetPosition({0.f, 0.f, 0.f});
  look->SetFollowTarget(Place("target", {10.f, 0.f, 0.f}), true);
  // Zoom is the fraction of the way from the base to the look follower: 0.5 of 10 gives x = 5. The
  // 3 set below counts as 1, which puts the rig on the look follower at x = 10.
  rig->zoomValue = 0.5f;
  engine.Tick();
  EXPECT_EQ(cam()->position(), Vector3(5.f, 0.f, 0.f));
  rig->zoomValue = 3.f;  // used clamped
  engine.Tick();
  EXPECT_EQ(cam()->position(), Vector3(10.f, 0.f, 0.f));
}

TEST_F(CameraRigTest, LookFollowerWithoutTargetStaysFortyUnitsAhead) {
  base->transform()->SetPosition({1.f, 2.f, 3.f});
  base->transform()->SetEulerAngles({0.f, 90.f, 0.f});
  engine.StepFrames(3);
  // A yaw of 90 degrees turns forward to +x, so forty units ahead of (1, 2, 3) is (1 + 40, 2, 3).
  EXPECT_EQ(look->transform()->position(), Vector3(41.f, 2.f, 3.f));
}

TEST_F(CameraRigTest, AxisBlendTakesTheShortWayRound) {
  base->transform()->SetEulerAngles({0.f, 350.f, 0.f});
  // Looking yaw of 10 degrees: the look point lies 10 degrees right of straight ahead.
  look->SetFollowTarget(Place("target", Quaternion::Euler(0.f, 10.f, 0.f) * Vector3(0.f, 0.f, 100.f)), true);
  // From 350 to 10 degrees the short way is 20 degrees, and half of it gives 350 + 10 = 360, which
  // is 0. A plain average of the two numbers would give 180.
  rig->lookAtValueY = 0.5f;
  engine.Tick();
  // DeltaAngle is needed because a yaw just below 360 and one just above 0 are neighbours, while a
  // plain difference would put them almost 360 apart.
  EXPECT_NEAR(Mathf::DeltaAngle(cam()->eulerAngles().y, 0.f), 0.f, 1e-2f);  // through 0, not 180
  rig->lookAtValueY = 1.f;
  engine.Tick();
  EXPECT_NEAR(Mathf::DeltaAngle(cam()->eulerAngles().y, 10.f), 0.f, 1e-2f);
}

TEST_F(CameraRigTest, TimedMoveEndsOnTheTransformAndResumesAFrameAfterCompleting) {
  Transform* view = Place("view", {0.f, 6.f, -6.f}, {30.f, 0.f, 0.f});
  int completedFrame = -1;
  // The callback runs while the rig is still held. Recording its frame lets the test step exactly
  // to the completion and then look one frame further.
  rig->GoToTransformInDuration(view, 0.6f, [&] {
    completedFrame = Time::frameCount();
    EXPECT_FALSE(rig->canUpdateCam);
  });
  EXPECT_FALSE(rig->canUpdateCam);
  engine.StepFrames(18);  // 0.3 s
  // Half of the 0.6 s has passed, so the height is somewhere between 0 and 6; the loose bounds
  // accept an eased curve as well as a straight one.
  EXPECT_GT(cam()->position().y, 1.f);
  EXPECT_LT(cam()->position().y, 5.f);
  while (completedFrame < 0 && Time::frameCount() < 100) engine.Tick();
  // The loop above gives up at frame 100, so a move that never completes fails here instead of
  // hanging the test.
  ASSERT_GE(completedFrame, 0);
  EXPECT_EQ(cam()->position(), view->position());
  EXPECT_TRUE(cam()->rotation() == view->rotation());
  EXPECT_FALSE(rig->canUpdateCam);
  engine.Tick();
  EXPECT_TRUE(rig->canUpdateCam);
  // The frame that frees the rig leaves the pose as the move ended it; following does not take
  // over within that same frame.
  EXPECT_EQ(cam()->position(), view->position());
}

TEST_F(CameraRigTest, MoveStartedFromItsOwnCompletionRunsToItsEnd) {
  Transform* collect = Place("collect", {0.f, 5.f, 0.f});
  Transform* runner = Place("runner", {0.f, 5.f, 20.f});
  rig->updateType = static_cast<FollowerUpdateTypes>(0);  // no following: the moves alone place the rig
  // The second move begins inside the first one's completion, while the first still has its
  // closing step to go. That step must notice that a newer move owns the rig and leave both the
  // pose and the flag alone.
  rig->GoToTransformInDuration(collect, 0.2f, [this, runner] {
    completed.push_back(1);
    rig->GoToTransformInDuration(runner, 0.5f, [this] { completed.push_back(2); });
  });
  // Passes the first move's 0.2 s but not the 0.5 s of the second, so only the first completion is
  // recorded.
  engine.Simulate(0.25);
  EXPECT_EQ(completed, std::vector<int>{1});
  engine.StepFrames(2);
  // The first move's tail neither snaps the rig back onto its own target nor frees the rig.
  EXPECT_FALSE(rig->canUpdateCam);
  EXPECT_GT(cam()->position().z, 0.f);
  EXPECT_EQ(rig->lastTarget.get(), runner);
  // With the 0.25 s and two frames above, this goes well past the 0.7 s that both moves take
  // together.
  engine.Simulate(0.6);
  EXPECT_EQ(completed, (std::vector<int>{1, 2}));
  EXPECT_EQ(cam()->position(), runner->position());
  EXPECT_TRUE(rig->canUpdateCam);
}

TEST_F(CameraRigTest, InstantMoveFromACompletionIsNotUndoneByTheFinishedMove) {
  Transform* collect = Place("collect", {0.f, 5.f, 0.f});
  Transform* runner = Place("runner", {0.f, 5.f, 20.f});
  rig->updateType = static_cast<FollowerUpdateTypes>(0);
  std::vector<Vector3> atFrameEnd;
  // Sampled at the end of every frame, because the finished move could still put the rig back
  // after its callback has returned; a check inside the callback would not see that.
  engine.AddHook(FramePhase::EndOfFrame, [&] { atFrameEnd.push_back(cam()->position()); });
  // With a duration of 0 the second move starts and completes inside this callback, so both
  // entries are present when the loop below stops.
  rig->GoToTransformInDuration(collect, 0.1f, [this, runner] {
    completed.push_back(1);
    rig->GoToTransformInDuration(runner, 0.f, [this] { completed.push_back(2); });
  });
  while (completed.empty() && Time::frameCount() < 100) engine.Tick();
  ASSERT_EQ(completed, (std::vector<int>{1, 2}));
  EXPECT_EQ(atFrameEnd.back(), runner->position());
  // Gives the first move's closing step time to run; it may free the rig but not move it.
  engine.StepFrames(2);
  EXPECT_EQ(atFrameEnd.back(), runner->position());
  EXPECT_TRUE(rig->canUpdateCam);
}

TEST_F(CameraRigTest, ZeroDurationCompletesInsideTheCall) {
  Transform* view = Place("view", {3.f, 0.f, 0.f});
  rig->GoToTransformInDuration(view, 0.f, [this] { completed.push_back(1); });
  EXPECT_EQ(completed, std::vector<int>{1});
  EXPECT_EQ(cam()->position(), view->position());
  // An instant move also holds the rig until the next frame, just as a timed one does after its
  // completion.
  EXPECT_FALSE(rig->canUpdateCam);
  engine.Tick();
  EXPECT_TRUE(rig->canUpdateCam);
}

TEST_F(CameraRigTest, KillAllStopsEveryMoveWhereItIsAndNoCompletionRuns) {
  // How the move that KillAll meets was started: the first move's duration, and whether its
  // completion starts a second move (of 1 s).
  struct Case {
    const char* name;
    float firstDuration;
    bool chained;
  };
  const Case cases[] = {
      {"a plain move", 1.f, false},
      {"a move started from an instant move's completion", 0.f, true},
      {"a move started from a timed move's completion", 0.1f, true},
  };
  rig->updateType = static_cast<FollowerUpdateTypes>(0);  // no following: only the moves place the rig
  Transform* first = Place("first", {0.f, 10.f, 0.f});
  Transform* second = Place("second", {0.f, 10.f, 30.f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one rig and one list, and the previous case left the rig where it was
    // killed, so both are reset.
    completed.clear();
    cam()->SetPosition(Vector3::zero());
    rig->GoToTransformInDuration(first, c.firstDuration, [this, c, second] {
      completed.push_back(1);
      if (c.chained) rig->GoToTransformInDuration(second, 1.f, [this] { completed.push_back(2); });
    });
    // Finds each case in mid-move: the plain one 0.3 s into its 1 s, the chained ones already in
    // their second move.
    engine.Simulate(0.3);
    const Vector3 where = cam()->position();
    rig->KillAll();
    EXPECT_TRUE(rig->canUpdateCam);
    // Longer than what is left of any of the moves, at most about 0.8 s, so a survivor would have
    // time to shift the rig or record a completion.
    engine.Simulate(1.5);
    EXPECT_EQ(cam()->position(), where) << "no move goes on after KillAll";
    EXPECT_TRUE(rig->canUpdateCam);
    // The plain move is killed before it completes. In the chained cases the 1 was recorded before
    // the kill, and the 2 must not follow.
    EXPECT_EQ(completed, c.chained ? std::vector<int>{1} : std::vector<int>{});
  }
}

TEST_F(CameraRigTest, LockWinsOverEverything) {
  Transform* view = Place("view", {0.f, 10.f, 0.f});
  rig->GoToTransformInDuration(view, 1.f);
  rig->SetLock(true);
  rig->updateType = FollowerUpdateTypes::Normal;
  engine.Tick();
  // One frame into a 1 s move the rig would hardly have left the origin. Under the lock it already
  // stands on the move's target, and normal following does not pull it away.
  EXPECT_EQ(cam()->position(), view->position());
}

TEST_F(CameraRigTest, SpeedEasingRestartKeepsTheOriginalSpeed) {
  rig->moveSpeed = 10.f;
  rig->ToMoveSpeed();
  EXPECT_FLOAT_EQ(rig->moveSpeed, 4.f);
  engine.StepFrames(18);  // 0.3 s: half way back
  EXPECT_GT(rig->moveSpeed, 4.f);
  // Restarted while the speed is between 4 and 10. That passing value must not become the one to
  // return to, and the single running routine shows that the first easing was replaced, not
  // joined.
  rig->ToMoveSpeed();
  EXPECT_EQ(rig->RunningRoutineCount(), 1u);
  engine.Simulate(1.0);
  EXPECT_FLOAT_EQ(rig->moveSpeed, 10.f);
}

TEST_F(CameraRigTest, OverlappingTemporarySpeedChangesRestoreTheOriginal) {
  rig->moveSpeed = 6.f;
  rig->ChangeMoveSpeedForADuration(20.f, 1.f);
  engine.Simulate(0.5);
  // Made while 20 is in force, so the speed to restore has to stay 6 and not become 20.
  rig->ChangeMoveSpeedForADuration(30.f, 1.f);
  EXPECT_FLOAT_EQ(rig->moveSpeed, 30.f);
  engine.Simulate(0.7);  // the first change's time is over, the second's is not
  EXPECT_FLOAT_EQ(rig->moveSpeed, 30.f);
  // Brings the total to 1.7 s, past the second change's end at 0.5 + 1 = 1.5 s.
  engine.Simulate(0.5);
  EXPECT_FLOAT_EQ(rig->moveSpeed, 6.f);
}

TEST_F(CameraRigTest, BaseFollowerSpeedEasesBackInPhysicsSteps) {
  base->moveLerpSpeed = 6.f;
  rig->SetBaseFollowerLerpSpeedInstant(1.f, 0.5f);
  engine.Simulate(0.25);
  EXPECT_GT(base->moveLerpSpeed, 1.f);
  EXPECT_LT(base->moveLerpSpeed, 6.f);
  // Called again midway through the first easing. The speed to return to remains the 6 from before
  // the first call, not the value reached so far.
  rig->SetBaseFollowerLerpSpeedInstant(1.f, 0.5f);
  engine.Simulate(1.0);
  EXPECT_FLOAT_EQ(base->moveLerpSpeed, 6.f);
}

TEST_F(CameraRigTest, HoldersRegisterAndSwitchTheFollowers) {
  GameObject* bObject = GameObject::Create("baseHolder");
  // Type and targets are set before the object becomes active, so that the holder registers with
  // the rig under the right key.
  bObject->SetActive(false);
  auto* bHolder = bObject->AddComponent<CameraBaseTargetHolder>();
  bHolder->type = CameraBaseTargetType::Win;
  bHolder->baseTarget = Ref<Transform>(Place("winBase", {0.f, 3.f, 0.f}));
  bHolder->targetT = Ref<Transform>(Place("player", {0.f, 0.f, 0.f}));
  // The kept distance is the base target minus the player: (0, 3, 0) - (0, 0, 0) = (0, 3, 0). With
  // the player at z = 5 the base target therefore belongs at (0, 3, 5).
  bHolder->saveOffsetAtActivation = true;
  bObject->SetActive(true);
  GameObject* lObject = GameObject::Create("lookHolder");
  lObject->SetActive(false);
  auto* lHolder = lObject->AddComponent<CameraLookTargetHolder>();
  lHolder->type = CameraLookTargetType::Win;
  lHolder->lookTarget = Ref<Transform>(Place("winLook", {0.f, 0.f, 9.f}));
  lObject->SetActive(true);
  ASSERT_EQ(rig->cameraLookTargetTypeToHolders.count(CameraLookTargetType::Win), 1u);

  // Passing true puts the followers on their targets at once, which is why their positions are
  // checked without a tick.
  rig->SetBaseTarget(CameraBaseTargetType::Win, true);
  rig->SetLookTarget(CameraLookTargetType::Win, true);
  EXPECT_EQ(base->GetFollowTarget(), bHolder->baseTarget.get());
  EXPECT_EQ(base->transform()->position(), Vector3(0.f, 3.f, 0.f));
  EXPECT_EQ(look->transform()->position(), Vector3(0.f, 0.f, 9.f));
  EXPECT_TRUE(bHolder->isActive);

  // The base target now travels with the player at the distance it had.
  bHolder->targetT->SetPosition({0.f, 0.f, 5.f});
  engine.Simulate(0.1);
  EXPECT_EQ(bHolder->baseTarget->position(), Vector3(0.f, 3.f, 5.f));
  rig->SetBaseTarget(CameraBaseTargetType::EndGameRagdoll, true);  // no holder: nothing
  EXPECT_EQ(base->GetFollowTarget(), bHolder->baseTarget.get());
}

}  // namespace
