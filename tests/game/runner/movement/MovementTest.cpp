/*
 * Runs the player along a straight track and checks speed easing, hopping, push-back, look points,
 * steering and speed changers by reading positions and follower fields after simulated time.
 * Movement wires the player, follower and look points; its SetUp ticks once so that Start can
 * record the standard speed and height, then binds the track, which leaves the player stopped
 * until StartFollow or ChangeNetSpeed. Swerve adds input, game state and a shooter that moves the
 * follower's lateral offset. The speed changer test needs no track and works on a bare player.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"

#include <vector>

#include "core/ui/InputController.h"
#include "engine/input/InputScript.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Clock.h"
#include "engine/input/Touch.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"
#include "game/states/GameStatesController.h"
#include "game/runner/ObjectsToBeLookedAt.h"
#include "game/runner/PlayerShooter.h"
#include "game/runner/PlayerMovementController.h"

namespace runner_testing {
namespace {

using namespace engine;
using namespace quiver;

class Movement : public ::testing::Test {
 protected:
  // A member of the fixture, so each test gets a new engine, built before SetUp creates any
  // object.
  Engine engine;
  PlayerMovementController* player = nullptr;
  SplineFollower* follower = nullptr;
  SplineComputer* track = nullptr;
  ObjectsToBeLookedAt* look = nullptr;

  void SetUp() override {
    GameObject* trackObject = GameObject::Create("track");
    track = trackObject->AddComponent<SplineComputer>();
    track->SetType(Spline::Type::Linear);
    // A straight line along z, so Z() reads directly as distance travelled, from 0 to 200.
    track->SetPoints({SplinePoint(Vector3(0, 0, 0)), SplinePoint(Vector3(0, 0, 200))});

    GameObject* lookObject = GameObject::Create("look");
    look = lookObject->AddComponent<ObjectsToBeLookedAt>();
    look->preciseFollower = Ref<Transform>(GameObject::Create("precise")->transform());
    look->lateFollower = Ref<Transform>(GameObject::Create("late")->transform());

    GameObject* p = GameObject::Create("player");
    follower = p->AddComponent<SplineFollower>();
    // Speed and offset must be set before the tick below, since Start takes them over as the
    // standards.
    follower->SetFollowSpeed(5.f);
    follower->motion.offset = Vector2(0.f, 0.2f);
    player = p->AddComponent<PlayerMovementController>();
    player->splineFollower = Ref<SplineFollower>(follower);
    // Straight ramps from 0 to 1 make the progress of both push-back phases equal to their elapsed
    // share.
    player->pushBackToStopCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    player->stopToBeforeSpeedCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    engine.Tick();  // Start: the follower's speed and height become the standard ones
    player->InitFollower(track);
  }

  float Z() const { return player->GetPosition().z; }
  float Height() const { return follower->motion.offset.y; }
};

TEST_F(Movement, TheRunStartsAtTheSplineStartAndEasesToTheStandardSpeed) {
  EXPECT_FLOAT_EQ(player->stdSpeed, 5.f);
  EXPECT_FLOAT_EQ(player->firstOffsetY, 0.2f);
  EXPECT_EQ(player->targetSpeed, 0.f) << "binding stops the run until it is started";
  engine.Simulate(1.0);
  EXPECT_NEAR(follower->followSpeed(), 0.f, 1e-3f) << "the follower's own speed eased to a halt";
  EXPECT_LT(Z(), 1.f);
  // The follower still had its own speed when it was bound and rolled on a little while easing
  // out, so the distance is measured from here and not from 0.
  const float start = Z();

  player->StartFollow();
  engine.Simulate(2.0);
  EXPECT_NEAR(follower->followSpeed(), 5.f, 1e-3f);
  EXPECT_GT(Z() - start, 9.f) << "about two seconds at 5, less the short ease-in";
  EXPECT_LT(Z() - start, 10.f);
  EXPECT_NEAR(player->GetPosition().x, 0.f, 1e-4f) << "on the spline";

  // The check asks for more than 5 + 1 = 6, so the offset does more than raise the settled speed
  // by its own value. Once it is back at 0, the speed eases to 5 again.
  player->offsetSpeed = 1.f;
  engine.Simulate(1.0);
  EXPECT_GT(follower->followSpeed(), 6.f) << "the offset speed rides on top of the eased speed";
  player->offsetSpeed = 0.f;
  engine.Simulate(1.0);
  EXPECT_NEAR(follower->followSpeed(), 5.f, 1e-3f);

  player->StopFollow();
  engine.Simulate(1.0);
  // Sampled after a second of easing out, so the next second tests a real standstill.
  const float stopped = Z();
  engine.Simulate(1.0);
  EXPECT_NEAR(Z(), stopped, 1e-3f);
}

TEST_F(Movement, ANetSpeedChangeDropsTheMultiplier) {
  player->mlp = 2.f;
  // Sets the run going without StartFollow. Had the multiplier been kept, the speed would settle
  // at 3 * 2 = 6.
  player->ChangeNetSpeed(3.f);
  EXPECT_FLOAT_EQ(player->mlp, 1.f);
  engine.Simulate(1.0);
  EXPECT_NEAR(follower->followSpeed(), 3.f, 1e-3f);
}

TEST_F(Movement, HoppingRisesToItsTopAndStopsBackOnTheGround) {
  player->StopHopping();
  engine.Simulate(0.5);
  EXPECT_FLOAT_EQ(Height(), 0.2f) << "stopping on the ground does nothing";

  player->StartHopping();
  engine.Simulate(0.5);
  EXPECT_NEAR(Height(), 0.2f + 0.9f * 0.5f, 0.03f) << "half way up after half a rise";
  player->StopHopping();
  // The way down from about 0.65 takes half a second, so 0.45 seconds is just before landing and
  // 0.55 just after. The last check wants the exact ground height, with no leftover from the hop.
  engine.Simulate(0.45);
  EXPECT_GT(Height(), 0.2f) << "half height comes down over half a second";
  engine.Simulate(0.1);
  EXPECT_FLOAT_EQ(Height(), 0.2f);
}

TEST_F(Movement, APushBackRunsBackwardThenRestoresTheSpeedWithoutHopping) {
  player->StartFollow();
  engine.Simulate(1.0);
  const float before = Z();
  player->PushBack();
  engine.Simulate(0.1);
  EXPECT_TRUE(player->isPushedBack);
  EXPECT_LT(follower->followSpeed(), 0.f) << "backward";
  // A decoy: if the second PushBack were accepted it would record 9, and the later check that
  // lastForwardSpeed is 5 would fail.
  player->targetSpeed = 9.f;
  player->PushBack();  // ignored while pushed back
  engine.Simulate(0.3);
  EXPECT_LT(Z(), before + 0.5f) << "it went back";
  engine.Simulate(1.5);
  EXPECT_FALSE(player->isPushedBack);
  EXPECT_FLOAT_EQ(player->lastForwardSpeed, 5.f) << "the speed found at its own start";
  EXPECT_EQ(follower->direction(), Spline::Direction::Forward);
  EXPECT_FLOAT_EQ(Height(), 0.2f) << "hopping is not restarted";
  EXPECT_GT(follower->followSpeed(), 4.9f);
}

TEST_F(Movement, LookPointsLeadThePlayerAndRespectTheZLimit) {
  player->StartFollow();
  engine.Simulate(1.0);
  // The tolerance leaves room for one frame of lag: at 5 units a second and sixty frames, the
  // player moves about 0.083 a frame.
  EXPECT_NEAR(look->preciseFollower->position().z, Z() + 1.f, 0.1f) << "one unit ahead without a target";

  GameObject* behind = GameObject::Create("behind");
  behind->transform()->SetPosition(Vector3(2, 0, -10));
  look->SetPreciseTarget(behind->transform());
  // The target lies far behind the player at z -10. The limit holds the look point three units
  // ahead of the player in z, while x still follows the target's 2.
  look->isZLimitActive = true;
  // Standing still removes the frame lag, which allows the much tighter tolerance below.
  player->StopFollow();
  engine.Simulate(1.0);
  EXPECT_NEAR(look->preciseFollower->position().z, Z() + 3.f, 1e-3f);
  EXPECT_NEAR(look->preciseFollower->position().x, 2.f, 1e-4f);
  EXPECT_NEAR(look->lateFollower->position().z, Z() + 3.f, 0.05f) << "the late point catches up";

  // The late point jumps onto the precise one within the call, before any tick. The rotation then
  // blends in over time and aims at the late point, not at the target itself.
  player->StartLookAtTargetT();
  EXPECT_EQ(look->lateFollower->position(), look->preciseFollower->position());
  engine.Simulate(1.0);
  EXPECT_NEAR(follower->rotationModifier.keys.front().blend, 1.f, 1e-3f);
  EXPECT_EQ(follower->rotationModifier.keys.front().target.get(), look->lateFollower.get());
}

TEST_F(Movement, BindingAgainKeepsOneEndListener) {
  // SetUp has bound the track already, so these are the second and third bindings.
  player->InitFollower(track);
  player->InitFollower(track);
  EXPECT_TRUE(player->didInit);
  EXPECT_EQ(follower->spline(), track);
  // Far beyond the 200 units of track, so the follower runs into the end.
  follower->Move(10000.f);  // no time controller here: the end listener must simply not fail
  SUCCEED();
}

// Adds what steering reads, the input, the game state and the shooter, to the player that Movement
// has bound to the track.
class Swerve : public Movement {
 protected:
  PlayerShooter* shooter = nullptr;
  GameStatesController* states = nullptr;

  void SetUp() override {
    Movement::SetUp();
    GameObject::Create("input")->AddComponent<InputController>();
    states = GameObject::Create("states")->AddComponent<GameStatesController>();
    shooter = GameObject::Create("shooter")->AddComponent<PlayerShooter>();
    shooter->swerveXOffsetRange = Vector2(-2.f, 2.f);
    engine.Tick();
    Screen::SetResolution(1000, 600);  // the middle 800 pixels cover the lateral range
    states->CurrentState = GameStatesController::State::Runner;
    player->StartFollow();  // the follower places the player as it moves
  }
  float Offset() const { return follower->motion.offset.x; }
};

TEST_F(Swerve, TheFingersScreenXSteersWithinTheLateralRange) {
  // Pixels 100 to 900 map to -2..2 and anything outside is held at the nearer end. For 300: (300 -
  // 100) / 800 * 4 - 2 = -1.
  struct {
    float x, offset;
  } cases[] = {{500.f, 0.f}, {300.f, -1.f}, {100.f, -2.f}, {20.f, -2.f}, {-400.f, -2.f}, {900.f, 2.f}, {5000.f, 2.f}};
  for (auto c : cases) {
    // A tenth of the gap closes per frame, so even the widest one, 4 units, is far below the
    // tolerance after 120 frames. The player is placed by the tick before the last Swerve, a lag
    // too small to matter by then.
    for (int i = 0; i < 120; ++i) {
      engine.Tick();
      shooter->Swerve(c.x);
    }
    EXPECT_NEAR(Offset(), c.offset, 1e-3f) << "finger at " << c.x;
    EXPECT_NEAR(player->GetPosition().x, c.offset, 1e-3f) << "the player stands at the offset";
  }
}

TEST_F(Swerve, EachStepClosesAShareOfTheGap) {
  engine.Tick();
  shooter->Swerve(900.f);
  EXPECT_NEAR(Offset(), 2.f * 0.1f, 1e-4f) << "six a second at sixty frames: a tenth";
  // With no range the target becomes 0, so the same tenth now leads back from 0.2 to 0.18.
  // Dividing by the zero span would spoil the offset for good.
  shooter->swerveRange = 0.f;  // no span to map: the middle, never a NaN
  shooter->Swerve(900.f);
  EXPECT_NEAR(Offset(), 0.2f - 0.2f * 0.1f, 1e-4f);
}

TEST_F(Swerve, AHeldFingerSteersOnlyInTheRun) {
  InputScript::PressFinger(Vector2(100.f, 300.f));
  engine.Simulate(2.0);
  EXPECT_NEAR(Offset(), -2.f, 1e-3f);
  states->CurrentState = GameStatesController::State::FPS;
  // In the run this position would steer to +2, so an offset still at -2 shows that the state
  // blocks it.
  InputScript::MoveFinger(Vector2(900.f, 300.f));
  engine.Simulate(1.0);
  EXPECT_NEAR(Offset(), -2.f, 1e-3f) << "no swerve in the shooting phase";
}

// In the shooting phase with the side swerve on, the joystick's push moves the lateral offset by
// the same step on every held frame, whatever the frame time.
TEST_F(Swerve, TheJoystickStepsTheOffsetPerHeldFrame) {
  // The step is push * xOffsetSpeed: 0.5 * 0.05 over 10 frames gives 0.25, and frames three times
  // as long give the same. The last row would reach 1 * 0.05 * 100 = 5 and is held at 3.
  struct {
    float push;  // share of the joystick radius, to the right
    int frames;
    double frameTime;
    float offset;
  } cases[] = {{0.5f, 10, 1.0 / 60.0, 0.25f},
               {0.5f, 10, 1.0 / 20.0, 0.25f},
               {-1.f, 10, 1.0 / 60.0, -0.5f},
               {1.f, 100, 1.0 / 60.0, 3.f}};  // held to the rim: stops at xOffsetRange
  states->CurrentState = GameStatesController::State::FPS;
  shooter->isForwardMovementSideSwerveActive = true;
  shooter->isJoystick = true;
  shooter->xOffsetSpeed = 0.05f;
  shooter->xOffsetRange = 3.f;
  for (auto c : cases) {
    // The steps add up, so each case has to start from the middle again.
    follower->motion.offset.x = 0.f;
    Touch finger;
    finger.position = Vector2(500.f, 300.f);
    // The finger goes down first to set the point from which the push is measured; the shift by a
    // share of the radius follows.
    shooter->OnFingerDown(finger);
    finger.position.x += c.push * shooter->joystickRadius();
    // static_cast does no check at run time, so the engine's clock must really be a VirtualClock.
    // The new frame length stays in force until the next case sets its own.
    static_cast<VirtualClock&>(engine.clock()).SetFrameLength(c.frameTime);
    for (int i = 0; i < c.frames; ++i) {
      engine.Tick();
      shooter->OnFingerSet(finger);
    }
    EXPECT_NEAR(Offset(), c.offset, 1e-4f) << "push " << c.push << " for " << c.frames << " frames";
  }
}

}  // namespace
}  // namespace runner_testing

namespace runner_testing_speed {

using namespace engine;
using namespace quiver;

TEST(SpeedChangers, TheMultiplierIsTheProductOfTheListedChangers) {
  Engine engine;
  auto* player = GameObject::Create("player")->AddComponent<PlayerMovementController>();
  // Changers are passed by address, so they are told apart by object and not by value.
  SpeedChanger half{0.5f}, twice{2.f}, stop{0.f}, never{3.f};
  twice.useCustomAccelerationPeriod = true;
  twice.accelerationPeriod = 0.7f;
  player->AddSpeedChanger(&half);
  player->AddSpeedChanger(&twice);
  // Counted twice, half would make the product 0.5 * 2 * 0.5 = 0.5 instead of 1.
  player->AddSpeedChanger(&half);  // listed already
  EXPECT_FLOAT_EQ(player->mlp, 1.f);
  EXPECT_FLOAT_EQ(player->accelerationPeriod, 0.7f);
  player->RemoveSpeedChanger(&half);
  EXPECT_FLOAT_EQ(player->mlp, 2.f);
  EXPECT_FLOAT_EQ(player->accelerationPeriod, 0.7f) << "the remaining changer keeps its smoothing";
  // Removing a changer that was not added must leave the product alone; dividing it out blindly
  // would give 2 / 3.
  player->RemoveSpeedChanger(&never);
  EXPECT_FLOAT_EQ(player->mlp, 2.f);
  // A product of 0 cannot be undone by division, since 0 / 0 is NaN. Forming it again from the
  // changers still listed gives 2.
  player->AddSpeedChanger(&stop);
  EXPECT_FLOAT_EQ(player->mlp, 0.f);
  player->RemoveSpeedChanger(&stop);
  EXPECT_FLOAT_EQ(player->mlp, 2.f) << "a changer of 0 removed again leaves no NaN";
  // A net speed change empties the list as well as resetting the multiplier, so old changers
  // cannot come back into a later product.
  player->ChangeNetSpeed(3.f);
  EXPECT_FLOAT_EQ(player->mlp, 1.f);
  EXPECT_FLOAT_EQ(player->targetSpeed, 3.f);
  EXPECT_TRUE(player->speedChangers.empty());
}

}  // namespace runner_testing_speed
