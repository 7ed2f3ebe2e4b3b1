/*
 * Checks how the time scale is changed, replaced, reset and left alone, with the physics step
 * following it. Two clocks matter: a change eases over real time, while the pause demanded between
 * ChangeTime calls is counted in scaled time and so lasts longer in slow motion. The tests advance
 * whole frames and read the global scale, the controller's routine handle and a list filled by the
 * end callbacks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/feedback/TimeController.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace quiver;

namespace {

// Counts physics steps.
class StepCounter : public Behaviour {
 public:
  int steps = 0;

 protected:
  void FixedUpdate() override { ++steps; }
};

class TimeControllerTest : public ::testing::Test {
 protected:
  // The 0.02 step is set before the controller wakes, because it keeps that value as its own
  // fixedDeltaTime and scales from it. The curve is also in place before activation.
  TimeControllerTest() {
    Time::SetFixedDeltaTime(0.02f);
    GameObject* go = GameObject::Create("time");
    go->SetActive(false);
    tc = go->AddComponent<TimeController>();
    tc->timeChangeCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    go->SetActive(true);
  }
  // The scale is global, so a test that ends in slow motion would slow the next one.
  ~TimeControllerTest() override { Time::SetTimeScale(1.f); }

  std::vector<int> ended;  // written by onEnd callbacks, so before the engine
  Engine engine;
  TimeController* tc = nullptr;

  // Real seconds on the 60 fps virtual clock.
  void Real(float seconds) { engine.StepFrames(static_cast<int>(seconds * 60.f + 0.5f)); }
  TimeController::TimeChangeProperties Linear(float target, float duration) {
    return {target, duration, AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f)};
  }
};

TEST_F(TimeControllerTest, SlowTimeEasesInRealTimeWithThePhysicsStepInProportion) {
  EXPECT_FLOAT_EQ(tc->normalTimeScale, 1.f);
  EXPECT_FLOAT_EQ(tc->fixedDeltaTime, 0.02f);
  tc->SlowTime();
  for (int frame = 0; frame < 60; ++frame) {
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.02f * Time::timeScale(), 1e-6f) << "frame " << frame;
    engine.Tick();
    // Frame 29 is the 30th tick, half of the one-second change: 1 + (0.05 - 1) x 0.5 = 0.525.
    if (frame == 29) {
      EXPECT_NEAR(Time::timeScale(), 0.525f, 1e-3f);  // 0.5 s of real time
    }
  }
  engine.Tick();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f * 0.05f);
  EXPECT_FALSE(tc->timeChangeRoutine.IsRunning());

  // Slow motion keeps the physics at 50 steps per real second.
  auto* counter = GameObject::Create("counter")->AddComponent<StepCounter>();
  Real(1.f);
  // One real second is 0.05 s scaled, and the step is 0.001 s, which gives 50 steps; one more or
  // less depends on where the frames fall.
  EXPECT_NEAR(counter->steps, 50, 1);
  // The multiplier is the inverse of the scale: 1 / 0.05 = 20.
  EXPECT_NEAR(tc->GetTimeMultiplier(), 20.f, 1e-3f);
}

TEST_F(TimeControllerTest, ChangeTimeIsRateLimitedAndAReplacedChangeNeverEnds) {
  engine.Simulate(1.0);  // past the first 0.5 s of scaled time
  const auto slow = Linear(0.2f, 1.f);
  tc->ChangeTime(&slow, [this] { ended.push_back(1); });
  const RoutineHandle first = tc->timeChangeRoutine;
  ASSERT_TRUE(first.IsRunning());
  Real(0.3f);  // 0.3 s real; scaled time ran less: still within the limit
  const auto other = Linear(0.5f, 1.f);
  tc->ChangeTime(&other, [this] { ended.push_back(2); });
  // An unchanged handle shows that the second call was dropped, not queued.
  EXPECT_EQ(tc->timeChangeRoutine, first);

  // Moving lastTime back opens the limit while the first change is still running, so it can be
  // replaced midway.
  tc->lastTime = Time::time() - 0.6f;  // as if 0.6 s of scaled time had passed
  tc->ChangeTime(&other, [this] { ended.push_back(2); });
  EXPECT_NE(tc->timeChangeRoutine, first);
  EXPECT_FALSE(first.IsRunning());
  Real(1.2f);
  // A single 2 means that neither the replaced change nor the dropped call reported an end.
  EXPECT_EQ(ended, std::vector<int>{2});
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(TimeControllerTest, ChangeTimeWithinHalfASecondOfItsLastIsIgnored) {
  engine.Simulate(1.0);
  const auto slow = Linear(0.2f, 0.1f);
  tc->ChangeTime(&slow, {});
  Real(0.2f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  const auto back = Linear(-1.f, 0.1f);  // negative target: the normal scale
  tc->ChangeTime(&back, {});
  EXPECT_FALSE(tc->timeChangeRoutine.IsRunning());  // 0.2 s real is 0.04 s scaled: ignored
  // At scale 0.2, 3 s real are 0.6 s scaled, which is past the 0.5 s limit.
  Real(3.f);  // 0.6 s of scaled time later
  tc->ChangeTime(&back, {});
  Real(0.2f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(TimeControllerTest, NormalTimeAtTheNormalScaleStartsNothing) {
  tc->NormalTime(nullptr, [this] { ended.push_back(1); });
  // The handle is not even valid, so no routine was started, and the callback stays silent too.
  EXPECT_FALSE(tc->timeChangeRoutine.IsValid());
  engine.StepFrames(3);
  EXPECT_TRUE(ended.empty());
}

TEST_F(TimeControllerTest, ResetTimeDuringAChangeStaysReset) {
  tc->SlowTime(nullptr, [this] { ended.push_back(1); });
  Real(0.5f);
  tc->ResetTime();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  // Longer than the half second the change had left, so a surviving routine would have moved the
  // scale again.
  Real(1.f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  EXPECT_TRUE(ended.empty());
}

TEST_F(TimeControllerTest, PropertiesGiveTargetDurationAndCurve) {
  // Ease-in curve: 0.25 at half time.
  const TimeController::TimeChangeProperties props{0.f, 2.f, AnimationCurve({{0.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 2.f, 2.f}})};
  tc->SlowTime(&props, [this] { ended.push_back(1); });
  Real(1.f);
  // Half of the 2 s have passed, so the curve gives 0.25 and the scale is 1 - 0.25 = 0.75.
  EXPECT_NEAR(Time::timeScale(), 1.f - props.tChangeCurve.Evaluate(0.5f), 1e-2f);
  Real(1.1f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
  // In strict proportion a scale of 0 would give a step of 0; the step has to stay positive.
  EXPECT_GT(Time::fixedDeltaTime(), 0.f);
  EXPECT_EQ(ended, std::vector<int>{1});
}

}  // namespace
