/*
 * Exercises small user interface helpers side by side: a link button, a gradient fade, a slide-in
 * panel, a frame rate label, developer hotkeys and a developer screen switcher. They share one
 * fixture with an engine, a utility routine object and an emptied record of opened links. The
 * timed helpers are stepped with simulated time and compared at known moments; the keyed ones are
 * driven by scripted key presses. The last three tests are built for developer builds alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/UtilityRoutines.h"
#include "core/ui/CTRCanvasController.h"
#include "core/ui/GameFramePerSecondScreen.h"
#include "core/ui/HotkeyManager.h"
#include "core/ui/SlideInOnAwake.h"
#include "core/ui/UIGradientFadeInOut.h"
#include "core/ui/URLButton.h"
#include "engine/input/InputScript.h"
#include "engine/net/UrlOpener.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace quiver;

namespace {

class UiHelpersTest : public ::testing::Test {
 protected:
  Engine engine;
  void SetUp() override {
    UrlOpener::ClearOpened();
    GameObject::Create("UtilityRoutines")->AddComponent<UtilityRoutines>();
  }
  // The actions are static and capture a test's local variables by reference, so they must be
  // dropped before a later test can trigger them.
  void TearDown() override { HotkeyManager::SetActions({}); }
};

TEST_F(UiHelpersTest, ALinkButtonWithItsBumpOpensOnceAfterTheBump) {
  GameObject* go = GameObject::Create("Link");
  go->SetActive(false);
  auto* click = go->AddComponent<Button>();
  auto* link = go->AddComponent<URLButton>();
  link->url = "https://example.com/privacy";
  link->bumpOnClick = true;
  link->bumpTarget = Ref<Transform>(go->transform());
  go->SetActive(true);
  // The first click starts the bump and marks the link as used. The second comes 0.1 s later and
  // is dropped, and at 0.4 s one link has opened and the mark is cleared for the next click.
  click->onClick.Invoke();
  engine.Simulate(0.1);
  click->onClick.Invoke();  // within 0.3 s: ignored
  EXPECT_TRUE(UrlOpener::Opened().empty());
  engine.Simulate(0.3);
  EXPECT_EQ(UrlOpener::Opened(), (std::vector<std::string>{"https://example.com/privacy"}));
  EXPECT_FALSE(link->used);
  EXPECT_EQ(go->transform()->localScale(), Vector3::one());  // the punch ends where it began
  link->bumpOnClick = false;
  click->onClick.Invoke();  // without the bump: at once
  EXPECT_EQ(UrlOpener::Opened().size(), 2u);
}

TEST_F(UiHelpersTest, TheGradientFadesInFromATenthOfItsOpacityEachTimeItIsShown) {
  GameObject* go = GameObject::Create("Background");
  go->SetActive(false);
  go->AddComponent<Image>();
  auto* gradient = go->AddComponent<UIGradient>();
  gradient->color1 = Color(1, 0, 0, 1);
  gradient->color2 = Color(0, 0, 1, 0.5f);
  auto* fade = go->AddComponent<UIGradientFadeInOut>();
  fade->backgroundGradient = Ref<UIGradient>(gradient);
  go->SetActive(true);
  // The fade begins at a tenth of each colour's own alpha: 1 gives 0.1 and 0.5 gives 0.05. The two
  // ends keep their ratio.
  EXPECT_FLOAT_EQ(gradient->color1.a, 0.1f);
  EXPECT_FLOAT_EQ(gradient->color2.a, 0.05f);
  engine.Simulate(0.1);
  EXPECT_GT(gradient->color1.a, 0.1f);
  EXPECT_LT(gradient->color1.a, 1.f);
  // The total is now 0.25 s, the end of the fade, where the exact target colours must be back and
  // not just values close to them.
  engine.Simulate(0.15);
  EXPECT_EQ(gradient->color1, Color(1, 0, 0, 1));
  EXPECT_EQ(gradient->color2, Color(0, 0, 1, 0.5f));
  const int redraws = gradient->redrawCount();
  EXPECT_GE(redraws, 12);
  // Shown again: the fade runs again from the same targets, once.
  go->SetActive(false);
  go->SetActive(true);
  // Switching off and on in mid-fade must restart from the remembered targets. Taking the current
  // alpha of 0.1 as the new target would leave the gradient almost invisible.
  fade->SetEnabled(false);
  fade->SetEnabled(true);
  engine.Simulate(0.3);
  EXPECT_EQ(gradient->color1, Color(1, 0, 0, 1));
  // A fade of 0.25 s is about 15 frames at 60 fps. A leftover fade running beside the new one
  // would give about 30 redraws.
  EXPECT_LE(gradient->redrawCount() - redraws, 16);  // one fade's worth, not two
}

TEST_F(UiHelpersTest, APanelSlidesInFromOneHundredUnitsAlongX) {
  GameObject* go = GameObject::Create("Panel");
  // The resting place is set before activation, which moves the panel to 5 + 100 = 105 and slides
  // it back to 5.
  go->transform()->SetPosition(Vector3(5, 1, 0));
  go->SetActive(false);
  go->AddComponent<SlideInOnAwake>();
  go->SetActive(true);
  EXPECT_EQ(go->transform()->position(), Vector3(105, 1, 0));
  engine.Simulate(0.35);
  EXPECT_EQ(go->transform()->position(), Vector3(5, 1, 0));
}

struct LabelCase {
  int average;
  const char* label;
};

class FrameRateLabel : public UiHelpersTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(FrameRateLabel, ShowsTheCachedNumberOrItsBounds) {
  auto* counter = GameObject::Create("Fps")->AddComponent<GameFramePerSecondScreen>();
  EXPECT_EQ(counter->Label(GetParam().average), GetParam().label);
}

// Labels exist for 0 to 299. The value 300 already falls under the upper bound label, and a
// negative average gets the lower one instead of indexing before the first label.
INSTANTIATE_TEST_SUITE_P(Cases, FrameRateLabel,
                         ::testing::Values(LabelCase{0, "FPS:0"}, LabelCase{60, "FPS:60"}, LabelCase{299, "FPS:299"},
                                           LabelCase{300, "FPS:> 300"}, LabelCase{5000, "FPS:> 300"},
                                           LabelCase{-1, "FPS:< 0"}));

#if QUIVER_DEVELOPER
TEST_F(UiHelpersTest, TheCounterAveragesThirtySamplesCountingEmptySlotsAsZero) {
  auto* counter = GameObject::Create("Fps")->AddComponent<GameFramePerSecondScreen>();
  counter->Text = Ref<Text>(counter->gameObject()->AddComponent<Text>());
  engine.Tick();
  // One sample of 60 and 29 empty slots average to 60 / 30 = 2, so the display climbs over the
  // first 30 frames.
  EXPECT_EQ(counter->_currentAveraged, 2);  // 60 / 30
  engine.StepFrames(29);
  EXPECT_EQ(counter->_currentAveraged, 60);
  EXPECT_EQ(counter->Text->text(), "FPS:60");
  // After 30 samples the write position has wrapped to the first slot, and the next sample
  // replaces the oldest.
  EXPECT_EQ(counter->_averageCounter, 0);
}

TEST_F(UiHelpersTest, HotkeysRunTheInstalledDeveloperActions) {
  std::vector<std::string> calls;
  HotkeyManager::SetActions({[&] { calls.push_back("pass"); }, [&] { calls.push_back("pushback"); },
                             [&](float amount, bool inLevel) {
                               calls.push_back("coins " + std::to_string(static_cast<int>(amount)) +
                                               (inLevel ? " level" : " total"));
                             }});
  GameObject::Create("Hotkeys")->AddComponent<HotkeyManager>();
  InputScript::PressKey(KeyCode::P);
  engine.Tick();
  InputScript::ReleaseKey(KeyCode::P);
  InputScript::PressKey(KeyCode::M);
  // The key is held for two frames, yet no action is recorded twice: a hotkey acts on the press
  // and not while the key is down.
  engine.StepFrames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"pass", "pushback", "coins 1000 total"}));
}

TEST_F(UiHelpersTest, TheDeveloperCanvasSwitchesItsScreens) {
  auto* canvas = GameObject::Create("CTR")->AddComponent<CTRCanvasController>();
  std::vector<GameObject*> screens;
  for (int i = 0; i < 5; ++i) screens.push_back(GameObject::Create("Screen" + std::to_string(i)));
  canvas->ActivateOne = Ref<GameObject>(screens[0]);
  canvas->ActivateTwo = Ref<GameObject>(screens[1]);
  canvas->ActivateThree = Ref<GameObject>(screens[2]);
  canvas->ActivateFour = Ref<GameObject>(screens[3]);
  canvas->ActivateFive = Ref<GameObject>(screens[4]);
  // The first screen starts hidden and the other four shown, so key 1 has to change all five.
  screens[0]->SetActive(false);
  InputScript::PressKey(KeyCode::Alpha1);
  engine.Tick();
  EXPECT_TRUE(screens[0]->activeSelf());
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(screens[i]->activeSelf()) << i;
  InputScript::ReleaseKey(KeyCode::Alpha1);
  InputScript::PressKey(KeyCode::Alpha3);
  engine.Tick();
  // Key 3 adds its screen and leaves the first one on, whereas key 1 hid the others.
  EXPECT_TRUE(screens[0]->activeSelf());
  EXPECT_TRUE(screens[2]->activeSelf());
  EXPECT_FALSE(screens[1]->activeSelf());
}
#endif

}  // namespace
