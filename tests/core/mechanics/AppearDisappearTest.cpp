/*
 * Checks two opposite effects on one target: a shrink to zero scale and a growth from zero back to
 * full size, both reporting completion through a callback. Both components sit on a separate host
 * object, so switching off or destroying the target leaves the components themselves in place. The
 * tests start an effect, advance simulated time, then compare the target's scale and the callback
 * count. Straight-line curves let the expected scales be worked out from the elapsed time.
 */
#include <gtest/gtest.h>

#include "core/mechanics/ScaleDown.h"
#include "core/mechanics/ScalingUp.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

using namespace engine;
using namespace quiver;

namespace {

AnimationCurve Rise() { return AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f); }

class AppearDisappearTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so this counter outlives the engine and whatever
  // callbacks it still holds.
  int completed = 0;  // written by callbacks: declared before the engine
  Engine engine;
  GameObject* host = GameObject::Create("effects");
  ScaleDown* shrink = host->AddComponent<ScaleDown>();
  ScalingUp* grow = host->AddComponent<ScalingUp>();
  GameObject* target = GameObject::Create("target");

  void SetUp() override {
    shrink->scaleCurve = Rise();
    grow->scaleCurve = Rise();
    target->transform()->SetLocalScale(Vector3(2, 2, 2));
  }
  std::function<void()> Count() {
    return [this] { ++completed; };
  }
  Vector3 Scale() const { return target->transform()->localScale(); }
};

TEST_F(AppearDisappearTest, ShrinkReachesZeroThenCallsBack) {
  shrink->TriggerDeactivationEffect(target->transform(), Count());
  engine.Simulate(0.4);
  // Half of the 0.8 s effect has passed on a linear curve: 2 * (1 - 0.4 / 0.8) = 1.
  EXPECT_NEAR(Scale().x, 1.f, 0.06f);
  EXPECT_EQ(completed, 0);
  engine.Simulate(0.5);
  EXPECT_EQ(Scale(), Vector3::zero());
  EXPECT_EQ(completed, 1);
}

TEST_F(AppearDisappearTest, ShrinkOfAnInactiveTargetDoesNothingAtAll) {
  target->SetActive(false);
  shrink->TriggerDeactivationEffect(target->transform(), Count());
  engine.Simulate(1.0);
  EXPECT_EQ(Scale(), Vector3(2, 2, 2));
  EXPECT_EQ(completed, 0);
}

TEST_F(AppearDisappearTest, GrowthWaitsItsDelayAtZeroThenGrowsToTheStartingScale) {
  grow->SetDelay(0.5f);
  grow->ActivateRespawnEffect(target->transform(), Count());
  EXPECT_EQ(Scale(), Vector3::zero());
  engine.Simulate(0.45);
  EXPECT_EQ(Scale(), Vector3::zero());
  engine.Simulate(0.45);  // 0.4 s into the 0.8 s growth
  EXPECT_NEAR(Scale().x, 1.f, 0.1f);
  engine.Simulate(0.5);
  EXPECT_EQ(Scale(), Vector3(2, 2, 2));
  EXPECT_EQ(completed, 1);
}

TEST_F(AppearDisappearTest, RespawnAfterAShrinkGrowsBackToAVisibleScale) {
  // The shrunk object (or a copy made from it) is at zero scale when its respawn starts.
  grow->targetScale = Vector3(2, 2, 2);  // its designed size
  // The growth starts inside the shrink's callback, when the target's own scale is zero and can't
  // serve as the goal, which is why targetScale is set first.
  shrink->TriggerDeactivationEffect(target->transform(), [this] {
    grow->ActivateRespawnEffect(target->transform(), Count());
  });
  engine.Simulate(2.0);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Scale(), Vector3(2, 2, 2));
}

TEST_F(AppearDisappearTest, RestartDuringAGrowthKeepsTheFullSize) {
  grow->ActivateRespawnEffect(target->transform(), Count());
  engine.Simulate(0.3);
  ASSERT_GT(Scale().x, 0.1f);
  ASSERT_LT(Scale().x, 1.9f);
  // A restart that took the scale it finds here, somewhere between 0.1 and 1.9, as its goal would
  // end too small.
  grow->ActivateRespawnEffect(target->transform(), Count());
  EXPECT_EQ(Scale(), Vector3::zero());
  engine.Simulate(1.0);
  EXPECT_EQ(Scale(), Vector3(2, 2, 2));
  EXPECT_EQ(completed, 1);  // the replaced growth does not call back
}

TEST_F(AppearDisappearTest, StopLeavesTheGrowthWhereItIs) {
  grow->ActivateRespawnEffect(target->transform(), Count());
  engine.Simulate(0.4);
  grow->Stop();
  const Vector3 held = Scale();
  engine.Simulate(1.0);
  EXPECT_EQ(Scale(), held);
  EXPECT_EQ(completed, 0);
}

TEST_F(AppearDisappearTest, TargetDestroyedMidEffectEndsItQuietly) {
  shrink->TriggerDeactivationEffect(target->transform(), Count());
  engine.Simulate(0.2);
  Object::Destroy(target);
  engine.Simulate(1.0);
  EXPECT_EQ(completed, 0);
}

}  // namespace
