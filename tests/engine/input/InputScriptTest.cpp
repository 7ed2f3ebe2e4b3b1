/*
 * Feeds scripted finger and key events into an engine that runs on a virtual clock, then checks
 * what Input reports on each frame. Events are queued through InputScript, take effect when the
 * engine steps, and are read either by a behaviour that logs the touch flags during Update or by
 * the test itself after the step. Queuing alone changes nothing the tests read: a Tick or
 * StepFrames has to come between an event and its check. The fixture builds a new engine for each
 * test, so the first step is frame 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/DeveloperKeys.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Behaviour.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Reads the first finger the way the game's relay does: down, then held, then up, each frame.
class FirstFingerReader : public Behaviour {
 public:
  explicit FirstFingerReader(std::vector<std::string>* log) : log_(log) {}

 protected:
  // Frames without a finger add no line, so a gap in the log is itself a result: "6: up" followed
  // by "8: ..." means frame 7 had no touch.
  void Update() override {
    if (Input::touchCount() == 0) return;
    const Touch t = Input::GetTouch(0);
    std::string frame = std::to_string(Time::frameCount()) + ":";
    if (t.down) frame += " down";
    if (t.held) frame += " held";
    if (t.up) frame += " up";
    log_->push_back(frame);
  }

 private:
  // Not owned. The vector has to outlive the reader.
  std::vector<std::string>* log_;
};

class InputTest : public ::testing::Test {
 protected:
  std::vector<std::string> seen;  // written by the reader: declared before the engine
  // Frame n falls at about n * 0.1 s, which the age and timed-event checks build on.
  Engine engine{std::make_unique<VirtualClock>(0.1)};  // 10 frames per second
  // Members are built in declaration order, so the object is created after the engine exists and
  // receives a log that is already constructed.
  FirstFingerReader* reader = GameObject::Create("relay")->AddComponent<FirstFingerReader>(&seen);
};

TEST_F(InputTest, ScriptedFramesGiveDownHeldAndUpExactlyAsWritten) {
  // The first argument is a frame number. Down at 2 reads as held too, the move at 4 changes no
  // flag, and up at 6 clears held in that same frame.
  InputScript::At(2, InputEvent::FingerDown({10.f, 10.f}));
  InputScript::At(4, InputEvent::FingerMove({15.f, 10.f}));
  InputScript::At(6, InputEvent::FingerUp());
  InputScript::At(8, InputEvent::FingerDown({1.f, 1.f}));  // a tap inside one frame
  InputScript::At(8, InputEvent::FingerUp());
  engine.StepFrames(9);
  EXPECT_EQ(seen, (std::vector<std::string>{"2: down held", "3: held", "4: held", "5: held", "6: up",
                                            "8: down held up"}));
  // All five events were used up by frame 8.
  EXPECT_EQ(InputScript::PendingCount(), 0);
}

TEST_F(InputTest, TapWithinOneFrameReadsBothDownAndUp) {
  InputScript::PressFinger({5.f, 6.f});
  InputScript::ReleaseFinger();
  engine.Tick();
  ASSERT_EQ(Input::touchCount(), 1);
  const Touch t = Input::GetTouch(0);
  EXPECT_TRUE(t.down && t.held && t.up);
  // When a press and a lift share a frame, the phase reports the lift.
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The two views differ on a tap frame: the touch still has held set, while the mouse button
  // already counts as not pressed.
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 5.f);
  // A lifted finger stays readable for the frame of its lift and is gone on the next.
  engine.Tick();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, PressingAgainAfterALiftInTheSameFrameWaitsForTheNextFrame) {
  InputScript::PressFinger({1.f, 1.f});
  InputScript::ReleaseFinger();
  InputScript::PressFinger({2.f, 2.f});
  InputScript::ReleaseFinger();
  // The second press and its release both move to frame 2, so the order of the queue is kept.
  // Frame 3 has no finger and logs nothing.
  engine.StepFrames(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"1: down held up", "2: down held up"}));
}

TEST_F(InputTest, AgeDeltaAndPhasesOfAHeldFinger) {
  InputScript::PressFinger({100.f, 200.f});
  engine.Tick();
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(t.age, 0.f);
  InputScript::MoveFinger({110.f, 190.f});
  InputScript::MoveFinger({130.f, 195.f});  // two moves in a frame add up
  // The delta spans the whole frame: 130 - 100 = 30 and 195 - 200 = -5.
  engine.Tick();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(t.deltaPosition.x, 30.f);
  EXPECT_FLOAT_EQ(t.deltaPosition.y, -5.f);
  EXPECT_NEAR(t.deltaTime, 0.1f, 1e-5f);
  // This reaches frame 4, three steps after the press on frame 1, hence an age of 0.3.
  engine.StepFrames(2);
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Stationary);
  EXPECT_FLOAT_EQ(t.deltaPosition.magnitude(), 0.f);
  EXPECT_NEAR(t.age, 0.3f, 1e-5f);
  EXPECT_TRUE(Input::GetMouseButton(0));
  Time::SetTimeScale(0.f);  // touches age in real time
  // With game time stopped, the frame still adds 0.1 s to the age.
  engine.Tick();
  EXPECT_NEAR(Input::GetTouch(0).age, 0.4f, 1e-5f);
}

TEST_F(InputTest, FingersListInPressOrderAndTheMouseFollowsTheFirst) {
  InputScript::PressFinger({1.f, 1.f}, 0);
  InputScript::PressFinger({2.f, 2.f}, 1);
  engine.Tick();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  InputScript::ReleaseFinger(0);
  // Finger 0 is still listed during this frame so that its lift can be read. It leaves on the
  // following tick, and finger 1 then moves from index 1 to index 0.
  engine.Tick();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  engine.Tick();
  ASSERT_EQ(Input::touchCount(), 1);
  // The index passed to GetTouch is a position in the list, while fingerId stays with the finger.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_FALSE(Input::GetTouch(0).down);  // the second finger does not read as a new press
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, TimedEventsApplyOnTheFirstFrameThatReachesThem) {
  InputScript::AtTime(0.35f, InputEvent::FingerDown({0.f, 0.f}));
  // Frame 3 is at 0.3 s, still short of 0.35. Frame 4, at 0.4 s, is the first to reach it.
  engine.StepFrames(3);
  EXPECT_EQ(Input::touchCount(), 0);
  engine.Tick();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"4: down held"}));
}

TEST_F(InputTest, KeysPressedHeldAndReleased) {
  InputScript::PressKey(KeyCode::Space);
  engine.Tick();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::anyKeyDown());
  // Down lasts for one frame, while GetKey stays true until the release.
  engine.Tick();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::anyKeyDown());
  InputScript::ReleaseKey(KeyCode::Space);
  InputScript::PressKey(KeyCode::M);  // pressed and released in one frame
  InputScript::ReleaseKey(KeyCode::M);
  engine.Tick();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::M));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::M));
  // As with the mouse button, a key tapped within one frame reports down and up but is not held.
  EXPECT_FALSE(Input::GetKey(KeyCode::M));
  engine.Tick();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::M));
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, DeveloperKeysExistOnlyInDeveloperBuilds) {
  InputScript::PressKey(KeyCode::P);
  engine.Tick();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
  // Comparing with enabled() rather than a fixed value lets the same test pass in either kind of
  // build.
  EXPECT_EQ(DeveloperKeys::GetKeyDown(KeyCode::P), DeveloperKeys::enabled());
  EXPECT_EQ(DeveloperKeys::GetKey(KeyCode::P), DeveloperKeys::enabled());
  // M was not pressed, so this is false whether or not the keys are enabled.
  EXPECT_FALSE(DeveloperKeys::GetKeyDown(KeyCode::M));
}

TEST_F(InputTest, EventsForAbsentFingersAreReportedAndDropped) {
  // Has to exist before the tick, because the warnings are logged while the events are applied.
  testing_support::LogCapture log;
  InputScript::MoveFinger({1.f, 1.f});
  InputScript::ReleaseFinger(3);
  engine.Tick();
  EXPECT_EQ(Input::touchCount(), 0);
  // One warning for the move and one for the release, counted before GetTouch below logs its own
  // message.
  EXPECT_EQ(log.Count(LogSeverity::Warning), 2);
  // An index past the end returns a touch with fingerId 0 and logs the call, so touchCount has to
  // be checked to tell it from a real finger 0.
  const Touch none = Input::GetTouch(0);
  EXPECT_EQ(none.fingerId, 0);
  EXPECT_TRUE(log.Contains("GetTouch(0)"));
  EXPECT_EQ(InputScript::PendingCount(), 0);
}

TEST(InputEngineTest, AFreshEngineStartsWithNoFingers) {
  {
    Engine first;
    InputScript::PressFinger({1.f, 1.f});
    InputScript::PressKey(KeyCode::A);
    first.Tick();
    // Left pending on purpose: the first engine ends with a held finger, a held key and a queued
    // event.
    InputScript::At(10, InputEvent::FingerUp());
    EXPECT_EQ(Input::touchCount(), 1);
  }
  // Created after the inner scope has destroyed the first engine. None of the three leftovers may
  // carry over.
  Engine second;
  second.Tick();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_EQ(InputScript::PendingCount(), 0);
}

}  // namespace
