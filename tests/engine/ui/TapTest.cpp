// Fingers going through the UI frame by frame: presses, taps, drags and the switches that stop them.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIInput.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// One frame of a gesture of finger 0: press at, move to, lift, cancel; or nothing (a held frame).
struct Step {
  // DownUp puts the press and the lift into the same frame, which two separate steps cannot do.
  enum class Kind { Down, Move, Up, Cancel, Hold, DownUp } kind;
  Vector2 at;
};
using Gesture = std::vector<Step>;

Step Down(Vector2 at) { return {Step::Kind::Down, at}; }
Step Move(Vector2 at) { return {Step::Kind::Move, at}; }
Step Up() { return {Step::Kind::Up, {}}; }
Step Hold() { return {Step::Kind::Hold, {}}; }

// Plays gestures of one finger against the fixture's canvas. The using lines make the helpers
// public because the prepare functions of the cases call them on a TapFixture from outside the
// class.
class TapFixture : public ui_testing::UiFixture {
 public:
  using UiFixture::MakeCanvas;
  using UiFixture::MakeRect;

 protected:
  // Sends one step and then runs one frame, so a gesture lasts as many frames as it has steps. The
  // finger keeps its state between calls: a test can press in one call, check or change something,
  // and lift in the next.
  void Play(const Gesture& gesture) {
    for (const Step& step : gesture) {
      switch (step.kind) {
        case Step::Kind::Down: InputScript::PressFinger(step.at); break;
        case Step::Kind::Move: InputScript::MoveFinger(step.at); break;
        case Step::Kind::Up: InputScript::ReleaseFinger(); break;
        case Step::Kind::Cancel: InputScript::CancelFinger(); break;
        case Step::Kind::DownUp:
          InputScript::PressFinger(step.at);
          InputScript::ReleaseFinger();
          break;
        case Step::Kind::Hold: break;
      }
      engine.StepFrames(1);
    }
  }
};

// The screen is 1000 x 2000, so the tap slop is 1.5% of its diagonal: about 33.5 px.
// "Play" spans (100..300, 100..200).
struct TapCase {
  std::string label;
  // Runs once the button exists and before the first step of the gesture.
  std::function<void(TapFixture& f, Button& play)> prepare;
  Gesture gesture;
  int expectedClicks;
};

// GoogleTest finds this through the argument's namespace and prints the label instead of the raw
// bytes of the struct.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.label; }

class TapGestures : public TapFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapGestures, ClickOnlyWhatATapOnTheTopmostTargetReaches) {
  Button* play = MakeButton("Play", canvas->transform());
  MakeRect("Label", play->transform(), {20.f, 20.f}, {60.f, 40.f});  // a child graphic of the button
  GetParam().prepare(*this, *play);
  Play(GetParam().gesture);
  EXPECT_EQ(clicks, GetParam().expectedClicks);
}

const Vector2 kOnPlay{150.f, 150.f};
const Vector2 kOnLabel{130.f, 130.f};
const Vector2 kOffPlay{600.f, 600.f};
void Nothing(TapFixture&, Button&) {}

// The slop is measured from the press point, not along the path: the jitter strays 22 and 27 px
// from (150, 150) and still clicks, though its path is about 40 px long. A 50 px drag spoils the
// tap even when the finger returns. The two edge cases stay within the slop, so position alone
// decides: 190 to 215 is 25 px but ends above the button's top at 200, and 230 to 199 is 31 px but
// starts above it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapGestures,
    ::testing::Values(
        TapCase{"TapOnTheButton", Nothing, {Down(kOnPlay), Hold(), Up()}, 1},
        TapCase{"TapOnItsChildGraphic", Nothing, {Down(kOnLabel), Up()}, 1},
        TapCase{"DownAndUpInOneFrame", Nothing, {{Step::Kind::DownUp, kOnPlay}}, 1},
        TapCase{"JitterWithinTheSlop", Nothing, {Down(kOnPlay), Move({170.f, 160.f}), Move({160.f, 175.f}), Up()}, 1},
        TapCase{"DragBeyondTheSlopAndBack", Nothing, {Down(kOnPlay), Move({200.f, 150.f}), Move(kOnPlay), Up()}, 0},
        TapCase{"UpOffTheButton", Nothing, {Down(kOnPlay), Move(kOffPlay), Up()}, 0},
        TapCase{"LiftedJustOffTheButtonWithinTheSlop", Nothing, {Down({150.f, 190.f}), Move({150.f, 215.f}), Up()}, 0},
        TapCase{"DownOffUpOn", Nothing, {Down({120.f, 230.f}), Move({120.f, 199.f}), Up()}, 0},
        TapCase{"Cancelled", Nothing, {Down(kOnPlay), {Step::Kind::Cancel, {}}}, 0},
        TapCase{"UiInputOff", [](TapFixture&, Button&) { UIInput::SetEnabled(false); }, {Down(kOnPlay), Up()}, 0},
        TapCase{"NotInteractable", [](TapFixture&, Button& b) { b.SetInteractable(false); }, {Down(kOnPlay), Up()}, 0},
        TapCase{"GroupNotInteractable",
                [](TapFixture&, Button& b) { b.gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false); },
                {Down(kOnPlay), Up()}, 0},
        TapCase{"UnderAnOpaqueCover",
                [](TapFixture& f, Button&) {
                  // The cover is on a canvas of its own, and the case holds only if that canvas
                  // ranks above the one with the button.
                  Canvas* top = f.MakeCanvas("CoverCanvas", 500);
                  f.MakeRect("Cover", top->transform(), {0.f, 0.f}, {1000.f, 2000.f});
                },
                {Down(kOnPlay), Up()}, 0},
        TapCase{"UnderAClearCover",
                [](TapFixture& f, Button&) {
                  Canvas* top = f.MakeCanvas("CoverCanvas", 500);
                  auto* cover = f.MakeRect("Cover", top->transform(), {0.f, 0.f}, {1000.f, 2000.f});
                  auto* group = cover->gameObject()->AddComponent<CanvasGroup>();
                  // Both settings are changed together, so this case does not tell which of them
                  // lets the tap through.
                  group->SetAlpha(0.f);
                  group->SetBlocksRaycasts(false);
                },
                {Down(kOnPlay), Up()}, 1},
        TapCase{"UnderAHalfFadedCoverThatStillBlocks",
                [](TapFixture& f, Button&) {
                  Canvas* top = f.MakeCanvas("CoverCanvas", 500);
                  auto* cover = f.MakeRect("Cover", top->transform(), {0.f, 0.f}, {1000.f, 2000.f});
                  // Raycast blocking is left at its default, so fading alone must not open the way
                  // to the button.
                  cover->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.3f);
                },
                {Down(kOnPlay), Up()}, 0}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return info.param.label; });

TEST_F(TapFixture, TheSwitchTurnedOffWhileAFingerIsDownStopsItsClick) {
  MakeButton("Play", canvas->transform());
  Play({Down(kOnPlay), Hold()});
  // The press was accepted while the switch was on, so the switch has to count at the lift as
  // well. The full tap further down shows that the stopped gesture leaves nothing behind that
  // would block the next one.
  UIInput::SetEnabled(false);
  Play({Up()});
  EXPECT_EQ(clicks, 0);
  UIInput::SetEnabled(true);
  Play({Down(kOnPlay), Up()});
  EXPECT_EQ(clicks, 1);
}

TEST_F(TapFixture, ADestroyedButtonIsNeitherClickedNorReadAfterwards) {
  Button* play = MakeButton("Play", canvas->transform());
  Play({Down(kOnPlay)});
  // The button goes while the finger still holds it. From here on play dangles, so the test reads
  // only the click count; the second tap checks that the empty place does not react either.
  Object::DestroyImmediate(play->gameObject());
  Play({Up(), Down(kOnPlay), Up()});
  EXPECT_EQ(clicks, 0);
}

TEST_F(TapFixture, PressedWhileHeldOnItUntilLiftedOrDraggedAway) {
  Button* play = MakeButton("Play", canvas->transform());
  Toggle* sound = MakeRect("Sound", canvas->transform(), {400.f, 100.f}, {200.f, 100.f})->gameObject()->AddComponent<Toggle>();
  EXPECT_FALSE(play->isPressed());
  Play({Down(kOnPlay)});
  EXPECT_TRUE(play->isPressed());
  EXPECT_FALSE(sound->isPressed());
  Play({Hold()});
  EXPECT_TRUE(play->isPressed());
  Play({Up()});
  EXPECT_FALSE(play->isPressed());
  EXPECT_EQ(clicks, 1);

  // The finger is still down and still over the button, which reaches to x 300, so it is the
  // distance that ends the press. The lift after it must leave the count at 1.
  Play({Down(kOnPlay), Move({250.f, 150.f})});  // 100 px: a drag, no longer a tap
  EXPECT_FALSE(play->isPressed());
  Play({Up()});
  EXPECT_EQ(clicks, 1);

  Play({Down({500.f, 150.f}), Up()});
  EXPECT_FALSE(sound->isOn());  // flipped from its default on
  EXPECT_FALSE(sound->isPressed());
}

TEST_F(TapFixture, EachFingerPressesAndClicksOnItsOwn) {
  Button* play = MakeButton("Play", canvas->transform());
  // Play drives a single finger, so this test scripts the fingers by number and steps the frames
  // itself. Finger 1 goes down away from the button and must add no click.
  InputScript::PressFinger(kOnPlay, 0);
  InputScript::PressFinger({700.f, 700.f}, 1);
  engine.StepFrames(1);
  InputScript::PressFinger(kOnPlay, 2);
  engine.StepFrames(1);
  EXPECT_TRUE(play->isPressed());
  InputScript::ReleaseFinger(0);
  InputScript::ReleaseFinger(1);
  engine.StepFrames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(play->isPressed());  // finger 2 still holds it
  // The move, 250 px and off the button, arrives in the same frame as the lift, so it must be
  // taken into account before the tap is judged.
  InputScript::MoveFinger({150.f, 400.f}, 2);
  InputScript::ReleaseFinger(2);
  engine.StepFrames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(play->isPressed());
}

TEST_F(TapFixture, AFingerThatStartsOnTheUiIsMarkedWhateverTheSwitch) {
  MakeButton("Play", canvas->transform());
  struct Row {
    Vector2 at;
    bool inputOn;
    bool overUi;
  };
  // The third row has the switch off and still expects the mark: the switch stops clicks, not the
  // record of where a finger started.
  for (const Row& row : {Row{kOnPlay, true, true}, Row{kOffPlay, true, false}, Row{kOnPlay, false, true}}) {
    UIInput::SetEnabled(row.inputOn);
    Play({Down(row.at)});
    // Stops the test here if there is no touch, since the next line reads touch 0.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).startedOverUI, row.overUi) << row.at.x;
    Play({Move(kOnPlay)});  // moving onto the UI later changes nothing
    EXPECT_EQ(Input::GetTouch(0).startedOverUI, row.overUi) << row.at.x;
    Play({Up()});
  }
  EXPECT_EQ(clicks, 1);  // only the first row went down on the button with the switch on
}

struct SliderCase {
  std::string label;
  Gesture gesture;
  float expectedValue;
  // Last and with a default, so that cases for a working slider can leave it out.
  bool interactable = true;
};

void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.label; }

class SliderDrags : public TapFixture, public ::testing::WithParamInterface<SliderCase> {};

// The slider spans x 200..600 (value 0..10) at y 500..540.
TEST_P(SliderDrags, TheValueFollowsTheFingerThatPressedIt) {
  // The value is (x - 200) / 400 * 10, held to 0..10.
  auto* slider = MakeRect("Volume", canvas->transform(), {200.f, 500.f}, {400.f, 40.f})->gameObject()->AddComponent<Slider>();
  // The maximum comes first so that 5 lies inside the range when it is set.
  slider->SetMaxValue(10.f);
  slider->SetValue(5.f);
  slider->SetInteractable(GetParam().interactable);
  int changes = 0;
  // Added after the value is set, so only changes made by the gesture are counted.
  slider->onValueChanged.Add(slider, [&changes](float) { ++changes; });
  Play(GetParam().gesture);
  EXPECT_FLOAT_EQ(slider->value(), GetParam().expectedValue);
  EXPECT_FALSE(slider->isPressed());
  EXPECT_EQ(clicks, 0);
  // An expected 5 is the starting value, meaning the gesture must not touch the slider; then no
  // change may be reported either.
  if (GetParam().expectedValue == 5.f) EXPECT_EQ(changes, 0);
}

// Pressing at x 300 gives (300 - 200) / 400 * 10 = 2.5 without a move. The drag ends at x 550,
// which gives 8.75 although y 700 is far above the slider: after the press only x counts. At x 900
// the formula would give 17.5, so the value stops at 10. A finger that went down elsewhere changes
// nothing when it crosses the slider.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderDrags,
    ::testing::Values(SliderCase{"PressSetsTheValue", {Down({300.f, 520.f}), Up()}, 2.5f},
                      SliderCase{"DragToTheRight", {Down({400.f, 520.f}), Move({500.f, 520.f}), Move({550.f, 700.f}), Up()}, 8.75f},
                      SliderCase{"DragBeyondTheEndsClamps", {Down({400.f, 520.f}), Move({900.f, 520.f}), Up()}, 10.f},
                      SliderCase{"DragLeftBeyondTheStart", {Down({400.f, 520.f}), Move({-50.f, 520.f}), Up()}, 0.f},
                      SliderCase{"AFingerFromElsewhereDoesNotMoveIt", {Down({100.f, 900.f}), Move({550.f, 520.f}), Up()}, 5.f},
                      SliderCase{"NotInteractable", {Down({300.f, 520.f}), Move({550.f, 520.f}), Up()}, 5.f, false}),
    [](const ::testing::TestParamInfo<SliderCase>& info) { return info.param.label; });

}  // namespace
