// The full-screen cover over a button: taps reach the button only while the cover is clear or fading out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/BackgroundManager.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace quiver;

namespace {

// Anchors and pivot at (0, 0) make min the lower-left corner measured from the parent's own
// lower-left corner. The Image gives the object a graphic that a tap can hit, so the cover blocks
// by lying in the way and not by any code of its own.
RectTransform* Placed(const std::string& name, Transform* parent, Vector2 min, Vector2 size) {
  auto* rt = RectTransform::Create(name, parent);
  rt->SetAnchorMin({0.f, 0.f});
  rt->SetAnchorMax({0.f, 0.f});
  rt->SetPivot({0.f, 0.f});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(min);
  rt->gameObject()->AddComponent<Image>();
  return rt;
}

class CoverTapTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    // The rectangles and the finger position are plain numbers chosen for this resolution; the
    // cover's 1080 by 1920 fills it exactly.
    Screen::SetResolution(1080, 1920);
    auto* hud = RectTransform::Create("HUD");
    hud->gameObject()->AddComponent<Canvas>();
    button = Placed("Play", hud->transform(), {400.f, 200.f}, {300.f, 150.f})->gameObject()->AddComponent<Button>();
    button->onClick.Add(button, [this] { ++clicks; });
    auto* coverObject = Placed("Cover", nullptr, {0.f, 0.f}, {1080.f, 1920.f});
    // The cover has a canvas of its own with order 500, so it sorts above the HUD canvas, whose
    // order is left at its default.
    coverObject->gameObject()->AddComponent<Canvas>()->SetSortingOrder(500);
    cover = coverObject->gameObject()->AddComponent<CanvasGroup>();
    GameObject* managerObject = GameObject::Create("BackgroundManager");
    // Kept inactive until backgroundCanvasGroup is set, so the manager's start-up code runs with
    // its cover already in place.
    managerObject->SetActive(false);
    manager = managerObject->AddComponent<BackgroundManager>();
    manager->backgroundCanvasGroup = Ref<CanvasGroup>(cover);
    managerObject->SetActive(true);
    engine.StepFrames(1);
  }

  // A tap in the middle of the button over two frames; whether it clicked.
  bool Tap() {
    // The count is compared with its value before this tap, so clicks from earlier steps don't
    // matter.
    const int before = clicks;
    // The button spans x 400 to 700 and y 200 to 350, which puts its middle at (550, 275). Press
    // and release each get a frame, so the input code sees the finger go down before it goes up.
    InputScript::PressFinger({550.f, 275.f});
    engine.StepFrames(1);
    InputScript::ReleaseFinger();
    engine.StepFrames(1);
    return clicks > before;
  }

  int clicks = 0;
  Button* button = nullptr;
  CanvasGroup* cover = nullptr;
  BackgroundManager* manager = nullptr;
};

struct CoverStep {
  std::string label;
  std::function<void(BackgroundManager&)> action;
  double seconds;  // simulated after the action
  bool tapReaches;
};

TEST_F(CoverTapTest, TapsPassOnlyWhenTheCoverIsClearOrFadingOut) {
  // The steps run in order on one manager, and each begins in the state the one before left. A
  // step with an empty action only lets time pass: "clear" is the fade out of the step above, one
  // second later. Reordering them changes what they test.
  const std::vector<CoverStep> steps = {
      {"a new scene starts covered", [](BackgroundManager&) {}, 0.0, false},
      {"fading out", [](BackgroundManager& m) { m.BackgroundSlowSet(false); }, 0.2, true},
      {"clear", [](BackgroundManager&) {}, 1.0, true},
      {"fading in", [](BackgroundManager& m) { m.BackgroundSlowSet(true); }, 0.2, false},
      {"opaque after the fade in", [](BackgroundManager&) {}, 1.0, false},
      {"set clear at once", [](BackgroundManager& m) { m.BackgroundFastSet(false); }, 0.0, true},
      {"set opaque at once", [](BackgroundManager& m) { m.BackgroundFastSet(true); }, 0.0, false},
  };
  for (const CoverStep& step : steps) {
    step.action(*manager);
    engine.Simulate(step.seconds);
    EXPECT_EQ(Tap(), step.tapReaches) << step.label << " (alpha " << cover->alpha() << ")";
  }
}

}  // namespace
