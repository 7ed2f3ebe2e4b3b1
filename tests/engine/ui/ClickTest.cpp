/*
 * Checks UIInput::ClickByName, which looks a control up by its object's name and clicks it only if
 * a tap could have worked it. The table of cases changes one small scene in different ways and
 * compares both the returned bool and the number of clicks counted by the fixture. Separate tests
 * cover shared and unknown names, a handler that destroys its own button, and toggles. The last
 * test checks that the input switch, which is reached through static calls, doesn't carry over
 * from one engine to the next.
 */
#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIInput.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

struct ClickCase {
  // Becomes the test's name, so it must be unique and hold only letters, digits and underscores.
  std::string label;
  // Prepares the scene after "Play" (a button under a panel under the canvas) exists.
  std::function<void(Button& play, GameObject& panel)> prepare;
  // Either 0 or 1: the test derives the expected return value by comparing this with 1.
  int expectedClicks;
};

class ClickByNameTest : public ui_testing::UiFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickByNameTest, ReachesTheButtonOnlyWhenATapWould) {
  auto* panel = RectTransform::Create("Panel", canvas->transform());
  Button* play = MakeButton("Play", panel->transform());
  // Runs once the whole scene is built and before the click, so a case can change the button, the
  // panel or anything above them.
  GetParam().prepare(*play, *panel->gameObject());

  const bool clicked = UIInput::ClickByName("Play");

  EXPECT_EQ(clicks, GetParam().expectedClicks);
  // The return value has to agree with the count, so a refused click can't be reported as done.
  EXPECT_EQ(clicked, GetParam().expectedClicks == 1);
}

// Cases that expect 1 despite a blocking setting show what cancels it: a disabled group, an inner
// group that ignores its parents, or input switched on again.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickByNameTest,
    ::testing::Values(
        ClickCase{"Plain", [](Button&, GameObject&) {}, 1},
        ClickCase{"NotInteractable", [](Button& b, GameObject&) { b.SetInteractable(false); }, 0},
        ClickCase{"GroupNotInteractable",
                  [](Button&, GameObject& p) { p.AddComponent<CanvasGroup>()->SetInteractable(false); }, 0},
        ClickCase{"GroupLetsTouchesThrough",
                  [](Button&, GameObject& p) { p.AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, 0},
        ClickCase{"DisabledGroupIsIgnored",
                  [](Button&, GameObject& p) {
                    // The group says "not interactable", but its component is disabled, so the
                    // setting has no effect and the click goes through.
                    auto* g = p.AddComponent<CanvasGroup>();
                    g->SetInteractable(false);
                    g->SetEnabled(false);
                  },
                  1},
        ClickCase{"InnerGroupIgnoresParents",
                  [](Button& b, GameObject& p) {
                    // The panel's group would block the button. The button's own group cuts off
                    // the parents, and its other settings are left at their defaults.
                    p.AddComponent<CanvasGroup>()->SetInteractable(false);
                    b.gameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
                  },
                  1},
        ClickCase{"UiInputOff", [](Button&, GameObject&) { UIInput::SetEnabled(false); }, 0},
        ClickCase{"ButtonInactive", [](Button& b, GameObject&) { b.gameObject()->SetActive(false); }, 0},
        ClickCase{"ParentInactive", [](Button&, GameObject& p) { p.SetActive(false); }, 0},
        ClickCase{"ButtonDisabled", [](Button& b, GameObject&) { b.SetEnabled(false); }, 0},
        ClickCase{"CanvasDisabled", [](Button& b, GameObject&) { b.GetComponentInParent<Canvas>()->SetEnabled(false); }, 0},
        ClickCase{"InputBackOn",
                  [](Button&, GameObject&) {
                    UIInput::SetEnabled(false);
                    UIInput::SetEnabled(true);
                  },
                  1}),
    [](const auto& info) { return info.param.label; });

using ClickTest = ui_testing::UiFixture;

// The two buttons that can't be clicked are created first, so a search that stopped at the first
// match would fail here.
TEST_F(ClickTest, SameNameSkipsTheOneThatCannotTakeTheClick) {
  Button* hidden = MakeButton("Close", canvas->transform());
  hidden->gameObject()->SetActive(false);
  Button* locked = MakeButton("Close", canvas->transform());
  locked->SetInteractable(false);
  int visibleClicks = 0;
  Button* visible = MakeButton("Close", canvas->transform());
  // A handler on this button alone tells which "Close" was clicked; the shared counter couldn't.
  visible->onClick.Add(visible, [&] { ++visibleClicks; });

  EXPECT_TRUE(UIInput::ClickByName("Close"));
  EXPECT_EQ(visibleClicks, 1);
  EXPECT_EQ(clicks, 1);  // only the visible one's own counting handler ran
}

TEST_F(ClickTest, UnknownNameClicksNothing) {
  MakeButton("Play", canvas->transform());
  // A prefix of an existing name must not match.
  EXPECT_FALSE(UIInput::ClickByName("Pla"));
  EXPECT_EQ(clicks, 0);
}

TEST_F(ClickTest, HandlerThatDestroysItsButtonIsSafe) {
  Button* b = MakeButton("Once", canvas->transform());
  // Destroy takes effect at the end of the frame, so the button outlives its own handler; the tick
  // below removes it.
  auto connection1 = b->onClick.Add([b] { Object::Destroy(b->gameObject()); });
  EXPECT_TRUE(UIInput::ClickByName("Once"));
  engine.Tick();
  EXPECT_FALSE(UIInput::ClickByName("Once"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ClickTest, ToggleByNameFlipsAndAnnouncesOnce) {
  auto* toggle = MakeRect("Sound", canvas->transform(), {0.f, 0.f}, {50.f, 50.f})->gameObject()->AddComponent<Toggle>();
  int changes = 0;
  // Starts opposite to the expected value, so false proves that the handler was given the new
  // state.
  bool last = true;
  auto connection2 = toggle->onValueChanged.Add([&](bool on) {
    ++changes;
    last = on;
  });
  EXPECT_TRUE(UIInput::ClickByName("Sound"));
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(last);
  EXPECT_FALSE(toggle->isOn());
}

}  // namespace

TEST(UIInputLifetime, FreshEngineStartsWithInputOn) {
  {
    // Ends before the second engine begins, with input still off, so `enabled()` can be true only
    // if a new engine resets it.
    Engine first;
    UIInput::SetEnabled(false);
  }
  Engine second;
  EXPECT_TRUE(UIInput::enabled());
}
