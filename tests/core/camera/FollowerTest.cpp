/*
 * Tests how followers move a transform toward a target: at which points of a frame they update,
 * and how smoothing, offsets, held axes and a local frame shape the result. It also covers a
 * depth-only follower and a bump animation. The second argument of SetFollowTarget decides whether
 * the follower jumps at once or waits for its next update. Smoothed cases simulate 5 s to settle
 * and then compare within a tolerance, because smoothing only approaches the goal.
 */
#include <gtest/gtest.h>

#include "core/base/UtilityRoutines.h"
#include "core/camera/GenericFollower.h"
#include "core/camera/ZMoveBump.h"
#include "core/camera/ZFollower.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace quiver;

namespace {

class FollowerTest : public ::testing::Test {
 protected:
  Engine engine{std::make_unique<VirtualClock>(0.02)};  // one physics step per frame
  UtilityRoutines* host = GameObject::Create("host")->AddComponent<UtilityRoutines>();
  Transform* target = GameObject::Create("target")->transform();
  GenericFollower* follower = GameObject::Create("follower")->AddComponent<GenericFollower>();
};

TEST_F(FollowerTest, UpdatePointsAreFlags) {
  struct Case {
    FollowerUpdateTypes type;
    int perFrame;
  };
  // Zero switches updating off, a single flag gives one update per frame and All gives four.
  // LateFixed comes out at exactly one because the fixture's clock fits one physics step into each
  // frame.
  for (const Case c : {Case{static_cast<FollowerUpdateTypes>(0), 0}, Case{FollowerUpdateTypes::Normal, 1},
                       Case{FollowerUpdateTypes::LateFixed, 1}, Case{FollowerUpdateTypes::All, 4}}) {
    follower->updateType = c.type;
    // The counter runs on through the cases, so each one is measured as a difference.
    const int before = follower->updateCount();
    engine.StepFrames(10);
    EXPECT_EQ(follower->updateCount() - before, 10 * c.perFrame) << static_cast<int>(c.type);
  }
}

TEST_F(FollowerTest, SmoothFollowerSettlesAtItsOffset) {
  follower->updateType = FollowerUpdateTypes::Normal;
  follower->smoothFollow = true;
  follower->posOffset = {0.f, 2.f, 0.f};
  target->SetPosition({4.f, 0.f, -3.f});
  follower->SetFollowTarget(target, false);
  EXPECT_EQ(follower->transform()->position(), Vector3::zero());  // not before its next update
  engine.Simulate(5.0);
  // The goal is the target plus the offset: (4, 0, -3) + (0, 2, 0) = (4, 2, -3).
  EXPECT_NEAR((follower->transform()->position() - Vector3(4.f, 2.f, -3.f)).magnitude(), 0.f, 1e-3f);
}

TEST_F(FollowerTest, HeldAxesStayAndFastSetKeepsThem) {
  follower->updateType = FollowerUpdateTypes::Normal;
  follower->smoothFollow = true;
  follower->yConstraintsEnabled = true;
  follower->yConstraints.constraintMovement = true;
  follower->transform()->SetPosition({0.f, 7.f, 0.f});
  target->SetPosition({1.f, 1.f, 1.f});
  // The instant jump takes x and z from the target but leaves the held y at 7. The smoothed
  // following below has to respect the same hold.
  follower->SetFollowTarget(target, true);
  EXPECT_EQ(follower->transform()->position(), Vector3(1.f, 7.f, 1.f));
  target->SetPosition({5.f, 5.f, 5.f});
  engine.Simulate(5.0);
  EXPECT_NEAR(follower->transform()->position().y, 7.f, 1e-5f);
  EXPECT_NEAR(follower->transform()->position().x, 5.f, 1e-3f);
}

TEST_F(FollowerTest, LocalFrameFollowsInItsOwnAxes) {
  Transform* frame = GameObject::Create("frame")->transform();
  frame->SetEulerAngles({0.f, 90.f, 0.f});  // local z is world x
  follower->updateType = FollowerUpdateTypes::Normal;
  follower->smoothFollow = true;
  follower->localSpace = Ref<Transform>(frame);
  follower->zConstraintsEnabled = true;
  follower->zConstraints.constraintMovement = true;  // holds world x
  // The target is 6 away along both world x and world z. World x is the frame's held axis, so the
  // follower stays at x = 0 and closes only the z distance.
  target->SetPosition({6.f, 0.f, 6.f});
  follower->SetFollowTarget(target, false);
  engine.Simulate(5.0);
  EXPECT_NEAR(follower->transform()->position().x, 0.f, 1e-3f);
  EXPECT_NEAR(follower->transform()->position().z, 6.f, 1e-3f);
}

TEST_F(FollowerTest, WithOffsetKeepsTheCurrentRelativePose) {
  follower->updateType = FollowerUpdateTypes::Normal;
  follower->transform()->SetPosition({0.f, 1.f, -2.f});
  target->SetPosition({0.f, 0.f, 0.f});
  // The offset is taken at this call: (0, 1, -2) from a target at the origin. Once the target is
  // at x = 3, the follower belongs at (3, 1, -2).
  follower->SetFollowTargetWithOffset(target, true);
  target->SetPosition({3.f, 0.f, 0.f});
  engine.Tick();
  EXPECT_EQ(follower->transform()->position(), Vector3(3.f, 1.f, -2.f));
}

TEST_F(FollowerTest, ZFollowerOnlyTracksDepth) {
  GameObject* go = GameObject::Create("z");
  go->SetActive(false);
  auto* z = go->AddComponent<ZFollower>();
  z->followTarget = Ref<Transform>(target);
  z->isActive = true;
  go->transform()->SetPosition({1.f, 1.f, -5.f});
  // Activated before the target moves, so the depth gap is -5 - 0 = -5. With the target at z = 10
  // the result is 10 - 5 = 5, while x and y keep their own values.
  go->SetActive(true);
  target->SetPosition({9.f, 9.f, 10.f});
  engine.Tick();
  EXPECT_EQ(go->transform()->position(), Vector3(1.f, 1.f, 5.f));
}

TEST_F(FollowerTest, ZBumpHasACooldownAndRestartsFromItsRest) {
  GameObject* bow = GameObject::Create("bow");
  bow->transform()->SetLocalPosition({0.f, 0.f, 0.5f});
  auto* bump = bow->AddComponent<ZMoveBump>();
  bump->DoZBump();
  engine.StepFrames(5);  // 0.1 s
  const float outward = bow->transform()->localPosition().z;
  EXPECT_GT(outward, 0.5f);
  bump->DoZBump();  // within the cooldown: ignored
  // The ignored call must not touch the position either, as a restart would put the bow back at
  // its rest.
  EXPECT_FLOAT_EQ(bow->transform()->localPosition().z, outward);
  engine.StepFrames(15);  // 0.4 s: on its way back
  ASSERT_TRUE(bump->canBump);
  // The cooldown ends before the bow is home, so this bump starts from a displaced position. It
  // first returns the bow to its rest at 0.5; otherwise repeated bumps would drift further out.
  bump->DoZBump();
  EXPECT_FLOAT_EQ(bow->transform()->localPosition().z, 0.5f);
  engine.StepFrames(15);  // 0.3 s: out at the far end
  // The far end is 0.6 out from the rest: 0.5 + 0.6 = 1.1. A bump measured from the displaced
  // position would have gone beyond it.
  EXPECT_NEAR(bow->transform()->localPosition().z, 1.1f, 1e-3f);
  // Long enough for the way back; the rest position is the same after the restarted bump as before
  // the first.
  engine.Simulate(1.0);
  EXPECT_NEAR(bow->transform()->localPosition().z, 0.5f, 1e-5f);
}

}  // namespace
