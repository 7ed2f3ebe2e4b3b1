/*
 * Exercises short out-and-back effects on scale, rotation and image alpha. The scale bump runs
 * through the same parameterised tests in tween mode and in routine mode, while the rotation bump
 * has a separate test for each. Tests trigger an effect, step the engine frame by frame where a
 * momentary peak matters, and use longer simulated stretches where the resting value matters.
 * Retriggering halfway is checked repeatedly, since an effect that took its current state as the
 * new rest would drift.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/mechanics/AsymmetricalBump.h"
#include "core/mechanics/BumpFadeout.h"
#include "core/mechanics/BumpGeneric.h"
#include "core/mechanics/LocalRotateGeneric.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

using namespace engine;
using namespace quiver;

namespace {

AnimationCurve Rise() { return AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f); }

class BumpTest : public ::testing::Test {
 protected:
  Engine engine;

  // Built inactive so the fields are in place before Awake, as a scene recipe does.
  BumpGeneric* MakeBump(float restScale, bool routineMode) {
    GameObject* go = GameObject::Create("bumped");
    go->SetActive(false);
    go->transform()->SetLocalScale(Vector3::one() * restScale);
    auto* bump = go->AddComponent<BumpGeneric>();
    bump->scaleUpCurve = Rise();
    bump->scaleDownCurve = Rise();
    bump->dontTrustTweens = routineMode;
    // Activation is what makes the component read its rest scale, so the scale and the curves have
    // to be set above this line.
    go->SetActive(true);
    return bump;
  }
  // Largest x scale seen while simulating.
  float PeakOver(Transform* t, double seconds) {
    // Sampling after each tick is needed because the peak may last a single frame; one long
    // Simulate call would show the end state alone. The starting scale counts as a sample too.
    float peak = t->localScale().x;
    const double end = Time::timeAsDouble() + seconds;
    while (Time::timeAsDouble() < end) {
      engine.Tick();
      peak = std::max(peak, t->localScale().x);
    }
    return peak;
  }
};

// The parameter is passed to MakeBump as routineMode: false drives the bump with a tween, true
// with a routine.
class BumpModes : public BumpTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BumpModes, GrowsToThePeakAndBackToTheRestScale) {
  BumpGeneric* bump = MakeBump(2.f, GetParam());
  EXPECT_FLOAT_EQ(bump->firstScale, 2.f);
  // The peak is a tenth above the rest scale: 2 * 1.1 = 2.2.
  EXPECT_FLOAT_EQ(bump->scaledUpTargetScale, 2.2f);
  bump->BumpObj();
  Transform* t = bump->transform();
  EXPECT_NEAR(PeakOver(t, 0.4), 2.2f, 1e-4f);
  engine.Simulate(0.4);
  EXPECT_FLOAT_EQ(t->localScale().x, 2.f);
  EXPECT_FLOAT_EQ(t->localScale().z, 2.f);
}

TEST_P(BumpModes, RetriggerSnapsBackToRestAndStartsOver) {
  BumpGeneric* bump = MakeBump(2.f, GetParam());
  Transform* t = bump->transform();
  bump->BumpObj();
  engine.Simulate(0.4);  // on the way down, above rest
  ASSERT_GT(t->localScale().x, 2.01f);
  bump->BumpObj();
  EXPECT_FLOAT_EQ(t->localScale().x, 2.f);
  // Leftovers of the first bump, already past its peak, could not reach 2.2 again within this
  // window.
  EXPECT_NEAR(PeakOver(t, 0.35), 2.2f, 1e-4f);  // a full fresh bump, not the remains of the old one
  engine.Simulate(1.0);
  EXPECT_FLOAT_EQ(t->localScale().x, 2.f);  // the rest scale never drifts
}

TEST_F(BumpTest, InactiveObjectIsNotTouched) {
  BumpGeneric* bump = MakeBump(2.f, true);
  bump->gameObject()->SetActive(false);
  // A scale of 3 matches neither the rest scale 2 nor the peak 2.2, so a write by the bump would
  // show.
  bump->transform()->SetLocalScale(Vector3(3, 3, 3));
  bump->BumpObj();
  EXPECT_EQ(bump->transform()->localScale(), Vector3(3, 3, 3));
  EXPECT_EQ(bump->RunningRoutineCount(), 0u);
}

TEST_P(BumpModes, EndlessBumpStopsAfterTheCycleOnceSwitchedOff) {
  BumpGeneric* bump = MakeBump(1.f, GetParam());
  // The two modes leave different traces: routine mode has one running routine, tween mode has an
  // active tween handle.
  auto running = [&] { return GetParam() ? bump->RunningRoutineCount() == 1u : bump->bumpTween.IsActive(); };
  bump->bumpInfinite = true;
  bump->BumpObj();
  engine.Simulate(1.5);
  EXPECT_TRUE(running());  // still going after two cycles
  bump->SetCanInfiniteBump(false);
  engine.Simulate(0.7);
  EXPECT_FALSE(running());
  // Ending exactly on the rest scale shows that the last cycle was finished rather than cut off
  // halfway.
  EXPECT_FLOAT_EQ(bump->transform()->localScale().x, 1.f);
}

INSTANTIATE_TEST_SUITE_P(TweenAndRoutine, BumpModes, ::testing::Values(false, true));

TEST_F(BumpTest, AsymmetricalBumpMovesOnlyItsActiveAxes) {
  GameObject* go = GameObject::Create("piece");
  // Three different axis values make it visible if the y result were written to x or z.
  go->transform()->SetLocalScale(Vector3(3, 1, 5));
  auto* bump = go->AddComponent<AsymmetricalBump>();
  bump->yBumpActive = true;
  bump->yBumpFirstScale = 1.f;
  bump->yBumpLastScale = 2.f;
  // One curve describes the whole trip. Halfway through the 0.5 s its value is 1, so y reaches 1 +
  // (2 - 1) * 1 = 2 before returning.
  bump->yBumpCurve = AnimationCurve({Keyframe(0.f, 0.f), Keyframe(0.5f, 1.f), Keyframe(1.f, 0.f)});
  bump->duration = 0.5f;
  bump->Activate();
  engine.Simulate(0.25);
  EXPECT_GT(go->transform()->localScale().y, 1.5f);
  engine.Simulate(0.5);
  EXPECT_FLOAT_EQ(go->transform()->localScale().y, 1.f);  // the curve ends at 0: back on the first scale
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 3.f);
  EXPECT_FLOAT_EQ(go->transform()->localScale().z, 5.f);

  bump->Activate();
  engine.Simulate(0.2);
  const float y = go->transform()->localScale().y;
  bump->Stop();
  engine.Simulate(0.5);
  EXPECT_FLOAT_EQ(go->transform()->localScale().y, y);  // stopped where it was
}

TEST_F(BumpTest, RotationBumpGoesOutAndBackBetweenTheDesignedAngles) {
  GameObject* go = GameObject::Create("gun");
  auto* rot = go->AddComponent<LocalRotateGeneric>();
  rot->rotateStart = Vector3(0, 0, -10);
  rot->rotate = Vector3(0, 0, 30);
  rot->rotateFirstEase = Rise();
  rot->rotateResetEase = Rise();
  rot->dontTrustTweens = true;
  rot->BumpObj();
  // Euler angles read back in the range 0 to 360, so -10 appears as 350. Without this mapping the
  // first sample would already beat the real peak of 30.
  auto signedZ = [&] {
    const float z = go->transform()->localEulerAngles().z;
    return z > 180.f ? z - 360.f : z;
  };
  EXPECT_NEAR(signedZ(), -10.f, 0.01f);
  float peak = -90.f;
  for (int frame = 0; frame < 18; ++frame) {  // 0.3 s at 60 frames per second
    engine.Tick();
    peak = std::max(peak, signedZ());
  }
  EXPECT_NEAR(peak, 30.f, 0.01f);  // out to the designed angle, the short way
  engine.Simulate(0.3);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 350.f, 0.01f);  // -10 degrees
}

TEST_F(BumpTest, RotationBumpTweenAdvancesEveryFrameAndTurnsTheShortWay) {
  // The fixed step is global state, so it is remembered here and put back at the end of the test.
  const float step = Time::fixedDeltaTime();
  Time::SetFixedDeltaTime(1.f);  // no physics step in the whole bump: only frames move it
  GameObject* go = GameObject::Create("gun");
  auto* rot = go->AddComponent<LocalRotateGeneric>();
  // Plain interpolation from 350 to 30 would sweep 320 degrees down through 180. The short way is
  // 40 degrees up through 0, and the lowest signed angle tells them apart: 200, for instance, maps
  // to -160.
  rot->rotateStart = Vector3(0, 0, 350);  // -10 degrees
  rot->rotate = Vector3(0, 0, 30);
  rot->rotateFirstEase = Rise();
  rot->rotateResetEase = Rise();
  rot->BumpObj();
  auto signedZ = [&] {
    const float z = go->transform()->localEulerAngles().z;
    return z > 180.f ? z - 360.f : z;
  };
  float lowest = 0.f, peak = -90.f;
  for (int frame = 0; frame < 12; ++frame) {  // 0.2 s at 60 frames per second
    engine.Tick();
    lowest = std::min(lowest, signedZ());
    peak = std::max(peak, signedZ());
  }
  EXPECT_NEAR(peak, 30.f, 0.01f);
  EXPECT_GE(lowest, -10.01f);  // 350 -> 30 through 0, not back round through 180
  engine.Simulate(0.2);
  EXPECT_NEAR(signedZ(), -10.f, 0.01f);

  rot->BumpObj();
  engine.Simulate(0.1);
  // The angle has to be well away from the start, or the jump back to -10 would prove nothing.
  ASSERT_GT(signedZ(), 5.f);
  rot->BumpObj();  // a restart kills the running tween and starts over from rotateStart
  EXPECT_NEAR(signedZ(), -10.f, 0.01f);
  peak = -90.f;
  for (int frame = 0; frame < 12; ++frame) {
    engine.Tick();
    peak = std::max(peak, signedZ());
  }
  EXPECT_NEAR(peak, 30.f, 0.01f);
  engine.Simulate(0.3);
  EXPECT_NEAR(signedZ(), -10.f, 0.01f);
  Time::SetFixedDeltaTime(step);
}

TEST_F(BumpTest, FadeFlashRisesToTheTargetAlphaAndFallsBackKeepingTheColour) {
  GameObject* go = GameObject::Create("flash");
  auto* image = go->AddComponent<Image>();
  // Opaque red makes both effects of Activate visible: alpha drops from 1 to 0 at once, while the
  // red channel must stay at 1.
  image->SetColor(Color(1.f, 0.f, 0.f, 1.f));
  auto* fade = go->AddComponent<BumpFadeout>();
  fade->fadeGraphic = Ref<Graphic>(image);
  fade->fadeInCurve = Rise();
  fade->fadeOutCurve = Rise();
  fade->Activate();
  EXPECT_FLOAT_EQ(image->color().a, 0.f);
  float peak = 0.f;
  for (int frame = 0; frame < 40; ++frame) {
    engine.Tick();
    peak = std::max(peak, image->color().a);
  }
  // The test sets no target alpha, so 0.4 is the component's default.
  EXPECT_NEAR(peak, 0.4f, 1e-4f);
  engine.Simulate(0.5);
  EXPECT_FLOAT_EQ(image->color().a, 0.f);
  EXPECT_FLOAT_EQ(image->color().r, 1.f);

  engine.Simulate(0.0);
  fade->Activate();
  engine.Simulate(0.25);
  fade->Activate();  // restart from 0
  EXPECT_FLOAT_EQ(image->color().a, 0.f);
}

}  // namespace
