/*
 * Drives coroutine routines owned by a scene behaviour and checks when they resume, stop and fail.
 * A test hands a coroutine body to the owner's start call, steps the engine by whole frames, then
 * reads the counters, logs or handles that the body left behind. The fixture's clock advances 0.1
 * s per frame, so frame counts convert straight to seconds. Bodies that are capturing lambdas are
 * kept in named locals, because a coroutine reaches its captures through the lambda object, which
 * must still exist at every resume.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"
#include "support/AssertCapture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Adds nothing to Behaviour; it only gives the tests a concrete component that can own routines.
class Host : public Behaviour {};

class RoutineTest : public ::testing::Test {
 protected:
  // Declared before `host` because members initialise in order: the engine must exist before the
  // first game object is created.
  Engine engine{std::make_unique<VirtualClock>(0.1)};  // 10 frames per second: easy arithmetic
  Host* host = GameObject::Create("host")->AddComponent<Host>();
};

// Counts the frames it sees, for ever.
Routine CountFrames(int* frames) {
  for (;;) {
    // Waiting before counting means the start itself counts nothing, so n frames after the start
    // give exactly n.
    co_await NextFrame{};
    ++*frames;
  }
}

// The arguments are copied into the coroutine frame, but `doneAt` still points at the caller's
// variable, which must outlive the wait. Both branches report unscaled time, so scaled and
// real-time waits can be compared on one clock.
Routine WaitThenMark(float seconds, bool realtime, float* doneAt) {
  if (realtime)
    co_await WaitForSecondsRealtime{seconds};
  else
    co_await WaitForSeconds{seconds};
  *doneAt = Time::unscaledTime();
}

// For a scaled wait of one second the expected real time is 1 / timeScale, so 0.5 gives 2 s; a
// real-time wait expects 1 s at any scale, even 0.
struct ScaledCase {
  float timeScale;
  bool realtime;
  float expectedRealSeconds;  // < 0: never within the run
};

class ScaledWaits : public RoutineTest, public ::testing::WithParamInterface<ScaledCase> {};

TEST_P(ScaledWaits, RealTimeUntilAOneSecondWaitEnds) {
  const ScaledCase c = GetParam();
  Time::SetTimeScale(c.timeScale);
  float doneAt = -1.f;
  host->StartRoutine(WaitThenMark(1.f, c.realtime, &doneAt));
  // 50 frames are 5 real seconds, well past the longest finite expectation of 2 s, so a `doneAt`
  // still at -1 means the wait did not end.
  engine.StepFrames(50);
  // The 0.11 tolerance allows a wait to end one 0.1 s frame late, since waits are only checked
  // once a frame.
  if (c.expectedRealSeconds < 0)
    EXPECT_LT(doneAt, 0.f);
  else
    EXPECT_NEAR(doneAt, c.expectedRealSeconds, 0.11f);
}

INSTANTIATE_TEST_SUITE_P(TimeScale, ScaledWaits,
                         ::testing::Values(ScaledCase{1.f, false, 1.f}, ScaledCase{0.5f, false, 2.f},
                                           ScaledCase{0.f, false, -1.f}, ScaledCase{0.5f, true, 1.f},
                                           ScaledCase{0.f, true, 1.f}));

TEST_F(RoutineTest, RunsToFirstWaitInsideStartThenOnLaterFrames) {
  std::vector<int> frames;
  auto body = [&]() -> Routine {
    frames.push_back(Time::frameCount());
    co_await NextFrame{};
    frames.push_back(Time::frameCount());
    co_await WaitForSeconds{-0.5f};  // already over: ends at the first check, a later frame
    frames.push_back(Time::frameCount());
  };
  // Brings the frame count to 1, so the entry made inside StartRoutine can be told from a count
  // that never moved.
  engine.Tick();
  host->StartRoutine(body());
  EXPECT_EQ(frames, (std::vector<int>{1}));
  // Frames 2 and 3 each release one wait; the third frame finds the body finished and adds
  // nothing.
  engine.StepFrames(3);
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
}

// Each 0.1 s frame holds two 0.05 s physics steps, so three frames must resume the loop 3 * 2 = 6
// times, not once per frame.
TEST_F(RoutineTest, PhysicsStepWaitResumesAfterEachStep) {
  Time::SetFixedDeltaTime(0.05f);  // two steps per 0.1 s frame
  int steps = 0;
  auto body = [&]() -> Routine {
    for (;;) {
      co_await WaitForFixedUpdate{};
      ++steps;
    }
  };
  host->StartRoutine(body());
  engine.StepFrames(3);
  EXPECT_EQ(steps, 6);
}

// The body captures `self` by reference because the handle is assigned only after StartRoutine
// returns. Its first wait matters for the same reason: without it, the stop would run while `self`
// was still empty.
TEST_F(RoutineTest, StoppingItselfEndsAtItsNextWait) {
  RoutineHandle self;
  int after = 0;
  auto body = [&]() -> Routine {
    co_await NextFrame{};
    host->StopRoutine(self);
    ++after;  // the current step still finishes
    co_await NextFrame{};
    ++after;
  };
  self = host->StartRoutine(body());
  // Four frames leave time for the second increment to happen if the stop had been ignored.
  engine.StepFrames(4);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(self.IsRunning());
}

// Deactivation ends the routine at once, so the count stays at 2 over two more frames. Destroy is
// deferred instead: the new routine still gets the next frame, which takes the count to 3, and
// then goes with its owner.
TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerEndsItsRoutines) {
  int ticks = 0;
  host->StartRoutine(CountFrames(&ticks));
  engine.StepFrames(2);
  host->gameObject()->SetActive(false);
  engine.StepFrames(2);
  EXPECT_EQ(ticks, 2);
  host->gameObject()->SetActive(true);
  EXPECT_EQ(host->RunningRoutineCount(), 0u) << "reactivation does not revive them";
  host->StartRoutine(CountFrames(&ticks));
  Object::Destroy(host->gameObject());
  engine.StepFrames(3);
  EXPECT_EQ(ticks, 3) << "it ran in the frame of the Destroy call only";
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

// Unlike deactivating the game object, disabling only the behaviour leaves its routines running,
// so both frames are counted.
TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutines) {
  int ticks = 0;
  host->StartRoutine(CountFrames(&ticks));
  host->SetEnabled(false);
  engine.StepFrames(2);
  EXPECT_EQ(ticks, 2);
}

// Starting `outer` runs straight into `inner` up to its first wait, so "inner start" is logged
// before any frame. The outer body continues only once the inner one has returned, then parks on
// the condition while `flag` is false.
TEST_F(RoutineTest, AwaitingASubRoutineAndUntilConditions) {
  std::vector<std::string> order;
  bool flag = false;
  auto inner = [&]() -> Routine {
    order.push_back("inner start");
    co_await NextFrame{};
    order.push_back("inner end");
  };
  auto outer = [&]() -> Routine {
    co_await inner();
    order.push_back("outer after inner");
    co_await WaitUntil{[&] { return flag; }};
    order.push_back("outer after flag");
  };
  host->StartRoutine(outer());
  engine.StepFrames(3);
  EXPECT_EQ(order, (std::vector<std::string>{"inner start", "inner end", "outer after inner"}));
  // The condition is polled by the engine, so setting the flag resumes nothing by itself; the next
  // tick does.
  flag = true;
  engine.Tick();
  EXPECT_EQ(order.back(), "outer after flag");
}

// The throw happens on a later frame, inside the scheduler's resume. It must be logged under the
// name given to StartRoutine, while the counting routine beside it still sees all three frames.
TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
  testing_support::LogCapture log;
  int other = 0;
  auto thrower = [&]() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  };
  host->StartRoutine(thrower(), "thrower");
  host->StartRoutine(CountFrames(&other));
  engine.StepFrames(3);
  EXPECT_EQ(other, 3);
  EXPECT_TRUE(log.Contains("'thrower' ended by an exception: boom"));
  EXPECT_EQ(host->RunningRoutineCount(), 1u);
}

TEST_F(RoutineTest, EndOfFrameWaitRunsInTheSameFrameAfterUpdate) {
  struct Probe : Behaviour {
    // Has no initial value, so it must be set before the first Update; the test does so right
    // after adding the component, ahead of any tick.
    std::vector<std::string>* log;
    void Update() override { log->push_back("update"); }
  };
  std::vector<std::string> log;
  host->gameObject()->AddComponent<Probe>()->log = &log;
  auto body = [&]() -> Routine {
    co_await WaitForEndOfFrame{};
    log.push_back("end of frame");
  };
  // The body reaches its wait during this call, before the frame begins, yet its log entry must
  // still come after that frame's Update.
  host->StartRoutine(body());
  engine.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"update", "end of frame"}));
}

// A refused start shows in two ways: the returned handle is not valid, and a message mentioning
// "inactive" is logged.
TEST_F(RoutineTest, InactiveOwnerCannotStartARoutine) {
  testing_support::LogCapture log;
  host->gameObject()->SetActive(false);
  auto body = []() -> Routine { co_await NextFrame{}; };
  EXPECT_FALSE(host->StartRoutine(body()).IsValid());
  EXPECT_TRUE(log.Contains("inactive"));
}

}  // namespace

namespace {

// A wait condition that owns state (a shared_ptr capture) written inline in the co_await.
TEST_F(RoutineTest, InlineConditionOwningStateStaysAliveUntilItPasses) {
  auto flag = std::make_shared<bool>(false);
  std::weak_ptr<bool> watch = flag;
  bool done = false;
  auto body = [&](std::shared_ptr<bool> owned) -> Routine {
    // The condition is a temporary that lives in the coroutine frame until the whole co_await
    // expression ends, so its captured pointer has to survive every suspension in between.
    co_await WaitUntil{[owned] { return *owned; }};
    done = true;
  };
  host->StartRoutine(body(flag));
  engine.StepFrames(2);
  EXPECT_FALSE(done);
  *flag = true;
  flag.reset();  // the routine's copies keep it alive
  engine.StepFrames(2);
  EXPECT_TRUE(done);
}

}  // namespace

namespace {

struct StateCase {
  const char* name;
  RoutineState expected;
};

// One routine per way of ending, each checked through its handle before and after.
TEST_F(RoutineTest, HandleReportsEachState) {
  testing_support::LogCapture log;
  auto finishes = []() -> Routine { co_await NextFrame{}; };
  auto throws = []() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  };
  int ticks = 0;
  // A second owner, so that destroying it leaves the three routines on `host` to end in their own
  // ways.
  Host* other = GameObject::Create("other")->AddComponent<Host>();
  RoutineHandle done = host->StartRoutine(finishes());
  RoutineHandle stopped = host->StartRoutine(CountFrames(&ticks));
  RoutineHandle failed = host->StartRoutine(throws());
  RoutineHandle ownerGone = other->StartRoutine(CountFrames(&ticks));
  for (const RoutineHandle& h : {done, stopped, failed, ownerGone}) EXPECT_EQ(h.State(), RoutineState::Running);

  host->StopRoutine(stopped);
  Object::Destroy(other->gameObject());
  // Enough frames for the two bodies that wait once to return or throw, and for the deferred
  // destruction to take effect.
  engine.StepFrames(2);
  // Losing the owner reads the same as an explicit stop, while a handle that never had a routine
  // reads None.
  const std::pair<RoutineHandle, StateCase> cases[] = {
      {done, {"done", RoutineState::Done}},
      {stopped, {"stopped", RoutineState::Stopped}},
      {failed, {"failed", RoutineState::Failed}},
      {ownerGone, {"owner destroyed", RoutineState::Stopped}},
      {RoutineHandle(), {"empty handle", RoutineState::None}},
  };
  for (const auto& [handle, c] : cases) {
    EXPECT_EQ(handle.State(), c.expected) << c.name;
    EXPECT_FALSE(handle.IsRunning()) << c.name;
  }
}

// The handle is declared outside the block so that it outlives the engine that ran its routine. It
// reads as running just before the block closes and must still answer afterwards, when that engine
// and its scheduler are gone.
TEST_F(RoutineTest, HandleKeptPastItsEngineReadsStopped) {
  RoutineHandle kept;
  {
    Engine inner;
    Host* innerHost = GameObject::Create("inner host")->AddComponent<Host>();
    int ticks = 0;
    kept = innerHost->StartRoutine(CountFrames(&ticks));
    EXPECT_TRUE(kept.IsRunning());
  }
  EXPECT_EQ(kept.State(), RoutineState::Stopped);
}

// The routine's owner is destroyed at once from inside its own step, then the step goes on using
// the owner's members. Under the sanitizer this reads freed memory unless the destruction waits.
struct SelfDestroyingHost : Behaviour {
  int steps = 0;
  // `atStart` picks the step that destroys the owner: true does it inside StartRoutine, false
  // inside a later tick's resume.
  Routine DestroyThenTouch(bool atStart) {
    if (!atStart) co_await NextFrame{};
    Object::DestroyImmediate(gameObject());
    ++steps;
    name();  // reads the game object
  }
};

class RoutineDestroyImmediate : public RoutineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RoutineDestroyImmediate, DestroyingTheOwnerInsideARoutineIsDeferred) {
  // Captures the assertion that an immediate destroy raises inside a callback, so the test can
  // check its text and go on.
  testing_support::AssertCapture asserts;
  testing_support::LogCapture log;
  auto* self = GameObject::Create("self")->AddComponent<SelfDestroyingHost>();
  Ref<SelfDestroyingHost> ref(self);
  self->StartRoutine(self->DestroyThenTouch(GetParam()));
  // In the later-step case the body has only reached its wait, so the owner is intact and one tick
  // is needed to get to the destroy call. In the first-step case that call was already made inside
  // StartRoutine.
  if (!GetParam()) {
    EXPECT_TRUE(ref);
    engine.Tick();
  }
  EXPECT_TRUE(asserts.Contains("DestroyImmediate inside an engine callback"));
  engine.Tick();
  EXPECT_FALSE(ref) << "destroyed at the end of the frame";
}

INSTANTIATE_TEST_SUITE_P(Step, RoutineDestroyImmediate, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "FirstStep" : "LaterStep"; });

using RoutineDeathTest = RoutineTest;

// EXPECT_DEATH runs the block in a child process and matches the text against its error output, so
// the abort does not take the other tests down.
TEST_F(RoutineDeathTest, CoAwaitOutsideARoutineStops) {
  auto awaitsOnce = []() -> Routine { co_await NextFrame{}; };
  EXPECT_DEATH(
      {
        Routine r = awaitsOnce();
        auto h = r.Release();
        h.resume();  // resumed by hand, not by the scheduler
      },
      "co_await outside a running routine");
}

}  // namespace
