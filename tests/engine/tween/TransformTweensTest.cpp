/*
 * Runs the transform tweens frame by frame and checks both the path they take and the pose they
 * end in. Effects that return to rest are sampled each frame, because their end alone would look
 * the same as no motion at all. The fixture steps 60 frames per second, so 30 frames cover half a
 * second. Rotations are compared by the angle between quaternions, since different Euler angles
 * can describe the same turn.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

// Pairs a tween with the one property it should disturb, so a single loop can check position,
// rotation and scale alike.
struct PunchCase {
  const char* name;
  std::function<TweenRef(Transform*)> make;
  std::function<Vector3(Transform*)> read;
};

TEST_F(TweenTest, PunchesAndShakesReturnToRest) {
  const PunchCase cases[] = {
      {"punch position", [](Transform* t) { return Tweens::PunchPosition(t, {0.f, 1.f, 0.f}, 0.5f); },
       [](Transform* t) { return t->localPosition(); }},
      {"punch rotation", [](Transform* t) { return Tweens::PunchRotation(t, {0.f, 0.f, 30.f}, 0.5f, 6, 0.5f); },
       [](Transform* t) { return t->localEulerAngles(); }},
      {"punch scale", [](Transform* t) { return Tweens::PunchScale(t, {0.3f, 0.3f, 0.3f}, 0.5f); },
       [](Transform* t) { return t->localScale(); }},
      {"shake position", [](Transform* t) { return Tweens::ShakePosition(t, 0.5f, 0.5f); },
       [](Transform* t) { return t->localPosition(); }},
      {"shake rotation", [](Transform* t) { return Tweens::ShakeRotation(t, 0.5f, 20.f); },
       [](Transform* t) { return t->localEulerAngles(); }},
      {"shake scale", [](Transform* t) { return Tweens::ShakeScale(t, 0.5f, 0.2f); },
       [](Transform* t) { return t->localScale(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* t = MakeTransform();
    // A pose away from the defaults shows that each effect is added to the current value and
    // returns to it, rather than to zero or to unit scale.
    t->SetLocalPosition({1.f, 2.f, 3.f});
    t->SetLocalEulerAngles({0.f, 40.f, 0.f});
    t->SetLocalScale({2.f, 2.f, 2.f});
    const Vector3 rest = c.read(t);
    TweenRef tween = c.make(t);
    float farthest = 0.f;
    for (int frame = 0; frame < 30; ++frame) {
      engine.Tick();
      // Keeps the largest distance seen on any frame, because the swing may pass through rest on
      // the frames in between.
      farthest = std::max(farthest, (c.read(t) - rest).magnitude());
    }
    EXPECT_GT(farthest, 0.05f) << "it moved";
    EXPECT_FALSE(tween.IsActive());
    EXPECT_LT((c.read(t) - rest).magnitude(), 1e-3f) << "back at rest";
  }
}

// With elasticity 0 the punch may only swing between the start and the punch side, so y must not
// go below 0 beyond rounding.
TEST_F(TweenTest, PunchElasticityZeroNeverSwingsPastTheStart) {
  Transform* t = MakeTransform();
  const Vector3 punch{0.f, 2.f, 0.f};
  Tweens::PunchPosition(t, punch, 1.f, 10, 0.f).SetEase(Ease::Linear);
  float highest = 0.f;
  for (int frame = 0; frame < 60; ++frame) {
    engine.Tick();
    EXPECT_GE(t->localPosition().y, -1e-5f);
    highest = std::max(highest, t->localPosition().y);
  }
  // The tolerance is wide because frames sample the swing at fixed moments and can miss its exact
  // top.
  EXPECT_NEAR(highest, 2.f, 0.2f) << "the first swing reaches the punch";
}

TEST_F(TweenTest, ShakesAreRepeatableFromTheSeed) {
  auto path = [this] {
    // Seeding inside the lambda gives both runs the same random sequence; seeding once outside
    // would let the second run continue where the first stopped.
    Random::InitState(42);
    Transform* t = MakeTransform();
    Tweens::ShakePosition(t, 0.5f, Vector3{1.f, 1.f, 0.f}, 10, 90.f, false);
    std::vector<Vector3> points;
    for (int frame = 0; frame < 30; ++frame) {
      engine.Tick();
      points.push_back(t->localPosition());
      EXPECT_FLOAT_EQ(t->localPosition().z, 0.f) << "a zero strength axis stays";
      // A strength of 1 bounds the offset on that axis, and the transform starts at the origin, so
      // the position is the offset.
      EXPECT_LE(std::fabs(t->localPosition().x), 1.f + 1e-5f);
    }
    return points;
  };
  const auto first = path();
  EXPECT_EQ(first, path());
}

TEST_F(TweenTest, JumpHopsAndLandsOnTheEnd) {
  Transform* t = MakeTransform();
  // Two hops in one second put the tops at 0.25 s and 0.75 s.
  TweenRef jump = Tweens::Jump(t, {4.f, 0.f, 0.f}, 1.f, 2, 1.f).SetEase(Ease::Linear);
  std::vector<float> heights;
  for (int frame = 0; frame < 60; ++frame) {
    engine.Tick();
    heights.push_back(t->position().y);
  }
  int peaks = 0;
  // The left comparison is strict and the right one is not, so a top shared by two equal frames
  // counts once. Writing `i + 1 < size` also avoids the wrap-around of an unsigned `size - 1` on
  // an empty list.
  for (size_t i = 1; i + 1 < heights.size(); ++i)
    if (heights[i] > heights[i - 1] && heights[i] >= heights[i + 1]) ++peaks;
  EXPECT_EQ(peaks, 2);
  EXPECT_NEAR(*std::max_element(heights.begin(), heights.end()), 1.f, 1e-3f);
  // Index 14 is the 15th frame, and 15 / 60 = 0.25 s.
  EXPECT_NEAR(heights[14], 1.f, 1e-3f) << "first top at a quarter";
  EXPECT_NEAR(t->position().x, 4.f, 1e-5f);
  EXPECT_NEAR(t->position().y, 0.f, 1e-5f);
  EXPECT_FALSE(jump.IsActive());
}

TEST_F(TweenTest, MovesScalesAndRelativeMoves) {
  Transform* parent = MakeTransform("parent");
  parent->SetPosition({10.f, 0.f, 0.f});
  Transform* t = GameObject::Create("child", parent)->transform();
  t->SetLocalPosition({1.f, 1.f, 1.f});
  Tweens::LocalMove(t, {2.f, 2.f, 2.f}, 1.f);
  Tweens::Scale(t, 3.f, 1.f);
  Transform* other = MakeTransform("other");
  other->SetPosition({1.f, 2.f, 3.f});
  // Two tweens drive the same transform at once, so each must write only its own axis. The
  // relative one adds to the start: x goes from 1 to 1 + 1 = 2.
  Tweens::MoveY(other, 5.f, 1.f);
  Tweens::MoveX(other, 1.f, 1.f).SetRelative();
  Run(1.1);
  EXPECT_EQ(t->localPosition(), (Vector3{2.f, 2.f, 2.f}));
  // The parent sits at x = 10, so a local x of 2 is 12 in world space.
  EXPECT_EQ(t->position(), (Vector3{12.f, 2.f, 2.f}));
  EXPECT_EQ(t->localScale(), (Vector3{3.f, 3.f, 3.f}));
  EXPECT_EQ(other->position(), (Vector3{2.f, 5.f, 3.f})) << "single axes leave the others alone";
}

// By default a rotation takes the shorter way, so 270 degrees becomes -90 and a quarter of it is
// 22.5. FastBeyond360 keeps full turns: a quarter of 720 is 180.
TEST_F(TweenTest, RotateModes) {
  Transform* fast = MakeTransform();
  Tweens::Rotate(fast, {0.f, 270.f, 0.f}, 1.f).SetEase(Ease::Linear);
  Transform* beyond = MakeTransform();
  Tweens::Rotate(beyond, {0.f, 720.f, 0.f}, 1.f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Transform* worldAdd = MakeTransform();
  worldAdd->SetRotation(Quaternion::Euler(90.f, 0.f, 0.f));
  Tweens::Rotate(worldAdd, {0.f, 90.f, 0.f}, 1.f, RotateMode::WorldAxisAdd);
  Transform* localAdd = MakeTransform();
  localAdd->SetRotation(Quaternion::Euler(90.f, 0.f, 0.f));
  Tweens::Rotate(localAdd, {0.f, 90.f, 0.f}, 1.f, RotateMode::LocalAxisAdd);

  Run(0.25);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), fast->rotation()), 22.5f, 0.1f) << "the short way: -90";
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), beyond->rotation()), 180.f, 0.1f) << "a quarter of two turns";
  Run(0.85);
  EXPECT_NEAR(Quaternion::Angle(fast->rotation(), Quaternion::Euler(0.f, -90.f, 0.f)), 0.f, 0.05f);
  EXPECT_NEAR(Quaternion::Angle(beyond->rotation(), Quaternion::identity()), 0.f, 0.05f);
  const Quaternion start = Quaternion::Euler(90.f, 0.f, 0.f);
  const Quaternion turn = Quaternion::Euler(0.f, 90.f, 0.f);
  // Multiplying on the left turns about the world axes, on the right about the object's own axes.
  EXPECT_NEAR(Quaternion::Angle(worldAdd->rotation(), turn * start), 0.f, 0.05f);
  EXPECT_NEAR(Quaternion::Angle(localAdd->rotation(), start * turn), 0.f, 0.05f);
  // Guards the two checks above: with a start rotation that made both orders agree, they could not
  // tell the modes apart.
  EXPECT_GT(Quaternion::Angle(worldAdd->rotation(), localAdd->rotation()), 45.f);
}

TEST_F(TweenTest, LookAtFacesThePoint) {
  Transform* t = MakeTransform();
  t->SetPosition({1.f, 0.f, 1.f});
  Tweens::LookAt(t, {1.f, 0.f, -5.f}, 0.5f);
  Run(0.6);
  // The target differs from the position only in z, by -6, so the forward axis must point straight
  // back.
  EXPECT_EQ(t->forward(), Vector3::back());
}

}  // namespace
