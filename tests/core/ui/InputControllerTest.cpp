/*
 * Feeds scripted touches through engine frames and checks which finger events the controller
 * raises and in what order. SetUp hooks a recorder to each of its three events, so every one
 * raised lands in a shared list as a word and a finger id. A test queues input, steps the engine,
 * then compares the whole list, so a surplus event fails it as surely as a lost one. Input has to
 * be queued before the tick that should deliver it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/InputController.h"
#include "engine/input/InputScript.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace quiver;

namespace {

class InputControllerTest : public ::testing::Test {
 protected:
  std::vector<std::string> events;  // "down 0", "set 0", "up 0" in the order raised
  // Declared after events, so it is destroyed first and a handler that runs during teardown still
  // finds the list.
  Engine engine;
  InputController* relay = nullptr;

  void SetUp() override {
    relay = GameObject::Create("Input")->AddComponent<InputController>();
    auto record = [this](const char* what) {
      // The text is held as a bare pointer, which is enough because SetUp passes string literals.
      return [this, what](const Touch& t) { events.push_back(std::string(what) + " " + std::to_string(t.fingerId)); };
    };
    relay->onFingerDown.Add(relay, record("down"));
    relay->onFingerSet.Add(relay, record("set"));
    relay->onFingerUp.Add(relay, record("up"));
  }
};

TEST_F(InputControllerTest, NoFingerRaisesNothing) {
  engine.StepFrames(3);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(relay->Fingers().empty());
}

TEST_F(InputControllerTest, ATapWithinOneFrameRaisesDownSetAndUpInThatOrder) {
  InputScript::Push(InputEvent::FingerDown({10, 20}));
  InputScript::Push(InputEvent::FingerUp());
  engine.Tick();
  EXPECT_EQ(events, (std::vector<std::string>{"down 0", "set 0", "up 0"}));
  events.clear();
  engine.Tick();
  EXPECT_TRUE(events.empty());
}

TEST_F(InputControllerTest, AHeldFingerRaisesSetEveryFrameUntilItLifts) {
  InputScript::PressFinger({5, 5});
  engine.StepFrames(3);
  InputScript::ReleaseFinger();
  engine.Tick();
  EXPECT_EQ(events, (std::vector<std::string>{"down 0", "set 0", "set 0", "set 0", "up 0"}));
}

TEST_F(InputControllerTest, OnlyTheFirstListedFingerIsRelayed) {
  InputScript::PressFinger({5, 5}, 0);
  engine.Tick();
  InputScript::PressFinger({50, 50}, 1);
  engine.Tick();
  InputScript::ReleaseFinger(1);
  engine.Tick();
  EXPECT_EQ(relay->Fingers().size(), 2u);  // the lifted finger is still listed in its up frame
  // Finger 0 gives one set for each of the three frames; finger 1's press and lift add nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"down 0", "set 0", "set 0", "set 0"}));
  InputScript::ReleaseFinger(0);
  engine.Tick();
  EXPECT_EQ(events.back(), "up 0");
}

TEST_F(InputControllerTest, AFingerThatStartsOnTheUiIsLeftToIt) {
  Screen::SetResolution(1000, 2000);
  auto* canvas = RectTransform::Create("Canvas");
  canvas->gameObject()->AddComponent<Canvas>();
  auto* panel = RectTransform::Create("Panel", canvas->transform());
  panel->SetAnchorMin({0.f, 0.f});
  panel->SetAnchorMax({0.f, 0.f});
  // Zero anchors and pivot put the panel's corner at the screen origin, so it spans 0 to 400 on
  // both axes: (100, 100) hits it and (700, 700) misses.
  panel->SetPivot({0.f, 0.f});
  panel->SetSizeDelta({400.f, 400.f});
  panel->gameObject()->AddComponent<Image>();

  InputScript::PressFinger({100, 100}, 0);  // on the panel
  engine.Tick();
  InputScript::PressFinger({700, 700}, 1);
  InputScript::MoveFinger({700, 720}, 1);
  engine.Tick();
  InputScript::MoveFinger({200, 200}, 1);  // dragged onto the panel: still the game's
  InputScript::ReleaseFinger(0);
  engine.Tick();
  // Where a finger started decides, not where it is now: finger 1 stays listed over the panel,
  // while finger 0 is absent even in its up frame.
  ASSERT_EQ(relay->Fingers().size(), 1u);
  EXPECT_EQ(relay->Fingers()[0].fingerId, 1);
  InputScript::ReleaseFinger(1);
  engine.Tick();
  EXPECT_EQ(events, (std::vector<std::string>{"down 1", "set 1", "set 1", "up 1"}));
}

}  // namespace
