/*
 * Checks how a follower moves along its spline, what it does at the ends, and how it turns a
 * sample into the object's pose. Movement comes from running frames at a set speed or from direct
 * Move calls with speed 0, which make the distances exact. Handlers on the two end events count
 * arrivals, and some of them change the follower in the middle of a move. The pose tests change
 * offsets, flags or rotation keys and then call ApplyMotion or SetPercent to have them take
 * effect.
 */
#include <gtest/gtest.h>

#include "SplineTestUtil.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace spline_test;

namespace {

// At 60 frames a second, speed 6 moves 0.1 a frame.
class SplineFollowerTest : public SplineFixture {
 protected:
  // Shared by all the followers passed to Count. GoogleTest builds a new fixture for each test, so
  // both start at 0.
  int ends = 0;
  int beginnings = 0;
  void Count(SplineFollower* f) {
    f->onEndReached.Add(f, [this] { ++ends; });
    f->onBeginningReached.Add(f, [this] { ++beginnings; });
  }
};

TEST_F(SplineFollowerTest, DefaultWrapStopsAtTheEndAndRaisesTheEndOncePerArrival) {
  SplineFollower* f = MakeFollower(MakeLine(10.f), 6.f);
  Count(f);
  engine.StepFrames(50);
  EXPECT_TRUE(Near(f->transform()->position(), Vector3(0, 0, 5), 1e-3f)) << "speed is distance per second";
  // Half the line is left, which takes 50 frames; the follower rests at the end for the other 50.
  engine.StepFrames(100);
  EXPECT_EQ(ends, 1) << "resting at the end fires nothing more";
  EXPECT_EQ(f->result().percent, 1.0);
  f->SetFollowSpeed(-6.f);
  EXPECT_EQ(f->direction(), Spline::Direction::Backward) << "a negative speed turns it round";
  // 20 frames go 2 units back, to z = 8, short of the beginning. The 30 frames forward that follow
  // are enough to reach the end again.
  engine.StepFrames(20);
  EXPECT_EQ(beginnings, 0);
  f->SetFollowSpeed(6.f);
  engine.StepFrames(30);
  EXPECT_EQ(ends, 2) << "leaving the end and coming back is a new arrival";
  f->SetFollowSpeed(-6.f);
  engine.StepFrames(200);
  EXPECT_EQ(beginnings, 1);
  EXPECT_EQ(f->result().percent, 0.0);
}

TEST_F(SplineFollowerTest, LoopAndPingPongCarryTheRestOfTheMovePastTheEnd) {
  SplineFollower* loop = MakeFollower(MakeLine(10.f, "a"), 0.f);
  loop->wrapMode = SplineFollower::Wrap::Loop;
  Count(loop);
  loop->SetDistance(9.f);
  // One unit reaches the end and the other two continue from the start, giving z = 2. The next
  // move makes 2 + 25 = 27, which is two more laps and z = 7.
  loop->Move(3.f);
  EXPECT_TRUE(Near(loop->transform()->position(), Vector3(0, 0, 2)));
  loop->Move(25.f);  // passes the end twice more
  EXPECT_TRUE(Near(loop->transform()->position(), Vector3(0, 0, 7), 1e-3f));
  EXPECT_EQ(ends, 3);

  // Both followers count into the same fields, so the loop's three arrivals are cleared first.
  ends = 0;
  SplineFollower* pong = MakeFollower(MakeLine(10.f, "b"), 0.f);
  pong->wrapMode = SplineFollower::Wrap::PingPong;
  Count(pong);
  pong->SetDistance(8.f);
  // Two units reach the end and three come back, to z = 7. The next nine use seven to reach the
  // beginning and two to go forward again.
  pong->Move(5.f);
  EXPECT_TRUE(Near(pong->transform()->position(), Vector3(0, 0, 7)));
  EXPECT_EQ(pong->direction(), Spline::Direction::Backward);
  EXPECT_EQ(ends, 1);
  pong->Move(9.f);
  EXPECT_TRUE(Near(pong->transform()->position(), Vector3(0, 0, 2)));
  EXPECT_EQ(beginnings, 1);

  // A range of no length must not spin.
  pong->SetClipRange(0.5, 0.5);
  // Bouncing between two equal bounds would never use up the 100 units, so the move must stop by
  // itself.
  pong->Move(100.f);
  EXPECT_TRUE(Near(pong->transform()->position(), Vector3(0, 0, 5)));
}

TEST_F(SplineFollowerTest, ClipRangeBoundsTheRunAndRestartCountsFromItsStart) {
  SplineComputer* s = MakeLine(10.f);
  SplineFollower* f = MakeFollower(s, 6.f);
  Count(f);
  // The range covers z = 2 to z = 6. Restart and clipPercent count within it, so 0.5 is percent
  // 0.4 of the spline, at z = 4.
  f->SetClipRange(0.2, 0.6);
  f->Restart(0.0);
  EXPECT_TRUE(Near(f->transform()->position(), Vector3(0, 0, 2)));
  f->Restart(0.5);
  EXPECT_TRUE(Near(f->transform()->position(), Vector3(0, 0, 4)));
  EXPECT_NEAR(f->clipPercent(), 0.5, 1e-9);
  EXPECT_NEAR(f->CalculateLength(), 4.f, 1e-4f);
  // 60 frames would cover 6 units, but only 2 are left in the range, so the run ends at its bound
  // and counts as an arrival.
  engine.StepFrames(60);
  EXPECT_TRUE(Near(f->transform()->position(), Vector3(0, 0, 6)));
  EXPECT_EQ(ends, 1);
  // Written one at a time, a range that passes through a backwards state still reads in order.
  f->SetClipFrom(0.9);
  // Until this call the range ran from 0.9 to 0.6. Once it is in order, the follower at z = 6 lies
  // before it and is moved to its start.
  f->SetClipTo(1.0);
  EXPECT_NEAR(f->clipStart(), 0.9, 1e-12);
  EXPECT_TRUE(Near(f->transform()->position(), Vector3(0, 0, 9))) << "pulled into the new range";
}

TEST_F(SplineFollowerTest, MotionOffsetIsInTheSplineFrameAndDirectionTurnsTheObject) {
  // A line along +x: the spline's right is -z.
  SplineComputer* s = MakeSpline(Spline::Type::Linear, Points({{0, 0, 0}, {10, 0, 0}}));
  SplineFollower* f = MakeFollower(s, 0.f);
  f->motion.offset = Vector2(1.f, 2.f);
  f->SetPercent(0.5);
  // One unit right is z = -1 and two units up is y = 2, both added to the point at x = 5.
  EXPECT_TRUE(Near(f->transform()->position(), Vector3(5, 2, -1)));
  EXPECT_TRUE(Near(f->transform()->forward(), Vector3::right()));

  f->SetDirection(Spline::Direction::Backward);
  f->ApplyMotion();
  EXPECT_TRUE(Near(f->transform()->forward(), Vector3::left())) << "faces where it goes";
  f->applyDirectionRotation = false;
  f->ApplyMotion();
  EXPECT_TRUE(Near(f->transform()->forward(), Vector3::right())) << "pushed back, still facing ahead";

  f->motion.rotationOffset = Vector3(0, 90, 0);
  f->ApplyMotion();
  // The offset turns the object from the spline's own rotation: 90 degrees about y takes right to
  // back.
  EXPECT_TRUE(Near(f->transform()->forward(), Vector3::back()));
  f->motion.applyRotation = false;
  f->motion.applyPosition = false;
  f->transform()->SetPosition(Vector3(7, 7, 7));
  // With position and rotation both switched off, the percent changes but the transform is left to
  // others.
  f->SetPercent(0.1);
  EXPECT_TRUE(Near(f->transform()->position(), Vector3(7, 7, 7)));
}

TEST_F(SplineFollowerTest, RotationKeyBlendsFromTheSplineRotationToLookingAtItsTarget) {
  SplineFollower* f = MakeFollower(MakeLine(10.f), 0.f);
  Transform* target = GameObject::Create("target")->transform();
  target->SetPosition(Vector3(5, 0, 5));
  RotationKey key;
  key.target = Ref<Transform>(target);
  key.useLookTarget = true;
  key.blend = 0.f;
  f->rotationModifier.keys.push_back(key);
  f->ApplyMotion();
  EXPECT_TRUE(Near(f->transform()->forward(), Vector3::forward())) << "blend 0 follows the spline";
  f->rotationModifier.keys[0].blend = 1.f;
  f->ApplyMotion();
  EXPECT_TRUE(Near(f->transform()->forward(), Vector3(1, 0, 1).normalized())) << "blend 1 looks at the target";
  f->rotationModifier.keys[0].blend = 0.5f;
  f->ApplyMotion();
  // From the origin the target at (5, 0, 5) is 45 degrees off the line, so half the blend is 22.5.
  EXPECT_NEAR(Vector3::Angle(f->transform()->forward(), Vector3::forward()), 22.5f, 0.05f);

  Object::DestroyImmediate(target->gameObject());
  f->ApplyMotion();
  EXPECT_TRUE(Near(f->transform()->forward(), Vector3::forward())) << "a missing target leaves the spline's rotation";
}

TEST_F(SplineFollowerTest, EndHandlerThatDisablesOrRetargetsTheFollowerEndsTheMove) {
  SplineComputer* s = MakeLine(10.f);
  SplineFollower* f = MakeFollower(s, 6.f);
  f->wrapMode = SplineFollower::Wrap::Loop;
  // The handler runs inside the move, while Loop still has distance to carry over. The move has to
  // notice that the follower was disabled and stop, or the rest would push it off the restart
  // position.
  f->onEndReached.Add(f, [&] {
    ++ends;
    f->SetEnabled(false);  // what the level does when the player arrives
    f->Restart(0.0);
  });
  engine.StepFrames(120);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(Near(f->transform()->position(), Vector3::zero())) << "the rest of the move was dropped";

  SplineFollower* g = MakeFollower(s, 0.f);
  // Here the spline itself goes away in mid-move, with most of the 50 units unused. The follower
  // must also leave the spline's list of subscribers.
  g->onEndReached.Add(g, [&] { g->SetSpline(nullptr); });
  g->Move(50.f);
  EXPECT_EQ(g->spline(), nullptr);
  g->Move(5.f);  // no spline: nothing
  EXPECT_FALSE(s->IsSubscribed(g));

  Object::Destroy(s->gameObject());
  engine.Tick();
  EXPECT_EQ(f->spline(), nullptr) << "a destroyed spline reads as none";
  f->SetEnabled(true);
  engine.StepFrames(2);  // and following it is a no-op
}

TEST_F(SplineFollowerTest, FollowsInThePhysicsStepWhenAsked) {
  SplineFollower* f = MakeFollower(MakeLine(100.f), 6.f);
  f->updateMethod = SplineUser::UpdateMethod::FixedUpdate;
  Time::SetFixedDeltaTime(0.02f);
  engine.Simulate(1.0);
  // One step of 0.02 seconds moves 0.12, so the tolerance allows for one step more or less. The
  // line is 100 long to keep the end out of reach.
  EXPECT_NEAR(f->transform()->position().z, 6.f, 0.13f) << "speed per second whatever the step";
  // Turning follow off holds the object in place while the physics steps go on.
  f->follow = false;
  const Vector3 held = f->transform()->position();
  engine.Simulate(0.5);
  EXPECT_TRUE(Near(f->transform()->position(), held));
}

}  // namespace
