/*
 * Tests delayed and conditional callbacks run by a UtilityRoutines component. The fixture steps a
 * virtual clock by 0.1 s per frame and Record() logs the unscaled time of each firing, so tests
 * simulate for a while and then compare counts or times. They cover the immediate zero-delay path,
 * scaled against realtime waiting, delegates whose targets die early, and the ways a pending call
 * ends: by running, by being stopped or by losing its host.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/base/UtilityRoutines.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace quiver;

namespace {

class Caller : public Behaviour {
 public:
  int calls = 0;
};

class DelayedCallTest : public ::testing::Test {
 protected:
  std::vector<float> firedAt;  // unscaled seconds; written by callbacks, so before the engine
  Engine engine{std::make_unique<VirtualClock>(0.1)};
  // Declared after engine because members initialise in declaration order, and the object has to
  // be created in an engine that already exists.
  UtilityRoutines* host = GameObject::Create("host")->AddComponent<UtilityRoutines>();

  CustomDelegate Record() {
    return CustomDelegate([this] { firedAt.push_back(Time::unscaledTime()); });
  }
};

TEST_F(DelayedCallTest, ZeroDelayRunsInsideTheCallAndStartsNothing) {
  // A delay of exactly zero bypasses the routine: the callback has fired by the time the call
  // returns, and the invalid handle says there is nothing to stop.
  RoutineHandle handle = host->DelayedCall(0.f, Record());
  EXPECT_FALSE(handle.IsValid());
  EXPECT_EQ(firedAt.size(), 1u);
  EXPECT_EQ(host->RunningRoutineCount(), 0u);

  EXPECT_FALSE(host->DelayedCall(0.f, nullptr).IsValid());  // none: nothing at all
  EXPECT_FALSE(host->DelayedCallRealtime(0.f, Record()).IsValid());
  EXPECT_EQ(firedAt.size(), 2u);
}

TEST_F(DelayedCallTest, NegativeDelayRunsOnALaterFrameNotInsideTheCall) {
  const int frame = Time::frameCount();
  int ranOnFrame = -1;
  RoutineHandle handle = host->DelayedCall(-0.5f, [&] { ranOnFrame = Time::frameCount(); });
  EXPECT_TRUE(handle.IsValid());
  // Still -1: unlike zero, a negative delay goes through a routine, so a caller can rely on the
  // callback coming later.
  EXPECT_EQ(ranOnFrame, -1);
  engine.StepFrames(2);
  EXPECT_GT(ranOnFrame, frame);
}

struct ScaledCase {
  float timeScale;
  bool realtime;
  float expectedSeconds;  // unscaled seconds until the callback, < 0: not within 5 s
};

// WithParamInterface only adds the parameter. TestWithParam would bring in a second Test base
// beside the one from DelayedCallTest.
class ScaledDelay : public DelayedCallTest, public ::testing::WithParamInterface<ScaledCase> {};

TEST_P(ScaledDelay, OneSecondDelayIsStretchedOnlyInScaledTime) {
  const ScaledCase c = GetParam();
  Time::SetTimeScale(c.timeScale);
  const float start = Time::unscaledTime();
  if (c.realtime)
    host->DelayedCallRealtime(1.f, Record());
  else
    host->DelayedCall(1.f, Record());
  engine.Simulate(5.0);
  if (c.expectedSeconds < 0) {
    EXPECT_TRUE(firedAt.empty());
  } else {
    ASSERT_EQ(firedAt.size(), 1u);
    // A callback can fire only on a frame, so it may be one 0.1 s step late; the extra 0.01
    // absorbs rounding.
    EXPECT_NEAR(firedAt[0] - start, c.expectedSeconds, 0.11f);
  }
}

// A scaled wait lasts 1 s / timeScale: 1 / 0.5 = 2 s, and at scale 0 it never ends. The realtime
// rows stay at 1 s whatever the scale.
INSTANTIATE_TEST_SUITE_P(TimeScale, ScaledDelay,
                         ::testing::Values(ScaledCase{1.f, false, 1.f}, ScaledCase{0.5f, false, 2.f},
                                           ScaledCase{0.f, false, -1.f}, ScaledCase{0.5f, true, 1.f},
                                           ScaledCase{0.f, true, 1.f}));

TEST_F(DelayedCallTest, CallOutlivesItsCallerButOwnerBoundTargetsAreSkipped) {
  Caller* caller = GameObject::Create("caller")->AddComponent<Caller>();
  Ref<Caller> callerRef(caller);
  int unbound = 0;
  // Three targets with different ties to the caller: none, bound to it as owner and so skipped
  // once it is dead, and one that checks its own Ref. Only the first may act after the destruction
  // below.
  CustomDelegate delegate([&] { ++unbound; });
  delegate += CustomDelegate(caller, [caller] { ++caller->calls; });  // raw capture is safe only bound
  delegate += CustomDelegate([callerRef] {
    if (callerRef) ++callerRef->calls;
  });
  host->DelayedCall(0.5f, delegate);

  Object::DestroyImmediate(caller->gameObject());
  engine.Simulate(1.0);
  EXPECT_EQ(unbound, 1);  // the host's routine still ran
  EXPECT_FALSE(callerRef);
}

TEST_F(DelayedCallTest, MulticastTargetsRunInTheOrderAdded) {
  std::vector<int> order;
  CustomDelegate d = CustomDelegate([&] { order.push_back(1); }) + CustomDelegate([&] { order.push_back(2); });
  d += [&] { order.push_back(3); };
  host->DelayedCall(0.2f, d);
  engine.Simulate(0.5);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(DelayedCallTest, PendingCallsDieWithTheHostAtASceneReload) {
  SceneManager::RegisterScene(0, "game", [](Scene&) { GameObject::Create("host")->AddComponent<UtilityRoutines>(); });
  SceneManager::LoadScene(0);
  UtilityRoutines* sceneHost = UtilityRoutines::I();
  ASSERT_NE(sceneHost, nullptr);
  sceneHost->DelayedCall(0.5f, Record());
  sceneHost->DelayedCallRealtime(0.5f, Record());
  // The condition already holds, yet the callback does not run inside the call; the reload takes
  // the host away before a poll could run it.
  sceneHost->WaitUntil([] { return true; }, Record());

  SceneManager::LoadScene(0);
  engine.Simulate(1.0);
  EXPECT_TRUE(firedAt.empty());
}

TEST_F(DelayedCallTest, StopAllEndsEveryPendingCallAndOneHandleStopsOne) {
  RoutineHandle first = host->DelayedCall(0.5f, Record());
  host->StopRoutine(first);
  host->DelayedCall(0.5f, Record());
  engine.Simulate(1.0);
  EXPECT_EQ(firedAt.size(), 1u);

  // StopAll has to end both scaled and realtime waits, so the count stays at the one firing from
  // above.
  host->DelayedCall(0.5f, Record());
  host->DelayedCallRealtime(0.5f, Record());
  host->StopAll();
  engine.Simulate(1.0);
  EXPECT_EQ(firedAt.size(), 1u);
}

TEST_F(DelayedCallTest, WaitUntilPollsAndRunsOnce) {
  bool open = false;
  RoutineHandle handle = host->WaitUntil([&] { return open; }, Record());
  EXPECT_TRUE(handle.IsValid());
  engine.StepFrames(5);
  EXPECT_TRUE(firedAt.empty());
  open = true;
  // The callback comes within these three frames, and the count of 1 shows that further polls do
  // not repeat it.
  engine.StepFrames(3);
  EXPECT_EQ(firedAt.size(), 1u);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(DelayedCallTest, WaitUntilWithoutConditionStartsNothing) {
  // Has to exist before the call, so that the message logged by it is captured.
  testing_support::LogCapture log;
  EXPECT_FALSE(host->WaitUntil(nullptr, Record()).IsValid());
  EXPECT_TRUE(log.Contains("no condition"));
}

}  // namespace
