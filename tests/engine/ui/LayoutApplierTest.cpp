/*
 * Checks how a JSON layout is applied to an existing UI tree, and how the canvas scales to
 * different screens. LayoutApplier::Apply receives a root object, a document whose "elements" map
 * paths to fields, and a file name to quote in messages. The tests then read back component
 * fields, screen rectangles and the captured log, where a bad field or a missing entry should
 * leave one warning. The scaler tests set a screen resolution first and compare the resulting
 * factor and canvas size; the last test combines both parts with a safe area.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutApplier.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInput.h"
#include "support/LogCapture.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using nlohmann::json;

namespace {

// Corner 0 is the lower left and corner 2 the upper right, which is enough as long as the element
// isn't rotated.
Rect ScreenRect(const RectTransform& rt) {
  const auto c = rt.GetWorldCorners();
  return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
  EXPECT_NEAR(actual.width, expected.width, 0.01f);
  EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

// A canvas "Canvas" (1000 x 2000 screen) with Panel / PlayButton (Image, Button) / Label (Text).
class LayoutApplierTest : public ui_testing::UiFixture {
 protected:
  // The scene owns these three; SetUp fills them anew for each test.
  RectTransform* panel = nullptr;
  Button* button = nullptr;
  Text* label = nullptr;
  testing_support::LogCapture log;

  void SetUp() override {
    // Comes first because the objects below are hung under the fixture's canvas.
    UiFixture::SetUp();
    panel = RectTransform::Create("Panel", canvas->transform());
    button = MakeButton("PlayButton", panel->transform());
    label = RectTransform::Create("Label", button->transform())->gameObject()->AddComponent<Text>();
    label->SetText("Play");
  }

  // Wraps the entries in the outer document and passes a fixed file name, which the tests look for
  // in the warnings. Returns the number of elements applied.
  int Apply(const json& elements) { return LayoutApplier::Apply(*canvas->gameObject(), json{{"elements", elements}}, "ui/test.json"); }

  // Counts what has been logged since the log was last cleared, so a test with several rounds must
  // clear it in between.
  int Warnings() const { return log.Count(LogSeverity::Warning); }
};

TEST_F(LayoutApplierTest, EveryFieldReachesItsComponent) {
  const int applied = Apply({
      {"Canvas", json::object()},
      {"Canvas/Panel", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
      {"Canvas/Panel/PlayButton",
       {{"anchorMin", {1, 0}}, {"anchorMax", {1, 0}}, {"pivot", {1, 0}}, {"size", {560, 170}}, {"position", {-40, 60}},
        {"color", {0.2, 0.8, 0.3}}, {"sprite", "button_green"}}},
      {"Canvas/Panel/PlayButton/Label",
       {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {-20, -20}}, {"fontSize", 64}, {"bestFit", {36, 72}},
        {"alignment", "MiddleCenter"}, {"color", {1, 1, 1, 1}}, {"outline", {0, 0, 0, 0.8}}, {"bold", true}}},
  });
  // The empty entry for "Canvas" counts as applied too.
  EXPECT_EQ(applied, 4);
  EXPECT_EQ(Warnings(), 0);
  // Anchor and pivot are both at the lower right, so position (-40, 60) puts the right edge at 960
  // and the bottom at 60; a width of 560 then starts at x = 400.
  ExpectRect(ScreenRect(*button->GetComponent<RectTransform>()), Rect(1000 - 40 - 560, 60, 560, 170));
  // The label stretches over the button, and size -20 takes 10 off each side: 560 x 170 becomes
  // 540 x 150, starting at (410, 70).
  ExpectRect(ScreenRect(*label->GetComponent<RectTransform>()), Rect(1000 - 40 - 560 + 10, 70, 540, 150));
  auto* image = button->GetComponent<Image>();
  EXPECT_EQ(image->sprite(), "button_green");
  EXPECT_FLOAT_EQ(image->color().g, 0.8f);
  // The colour was given as three numbers, which leaves alpha at 1.
  EXPECT_FLOAT_EQ(image->color().a, 1.f);
  EXPECT_EQ(label->fontSize(), 64.f);
  EXPECT_TRUE(label->bestFit());
  EXPECT_EQ(label->bestFitMinSize(), 36.f);
  EXPECT_EQ(label->bestFitMaxSize(), 72.f);
  EXPECT_EQ(label->alignment(), TextAlignment::Center);
  EXPECT_TRUE(label->bold());
  EXPECT_FLOAT_EQ(label->outlineColor().a, 0.8f);
}

TEST_F(LayoutApplierTest, BadEntriesAndMissingOnesAreOneLineEachAndKeepWhatWasBuilt) {
  struct Case {
    const char* label;
    json elements;
    const char* named;  // the element the one warning names
  };
  // Each row has one fault, so exactly one warning is due. In the second row the faulty size
  // stands beside a valid position, which is looked at after the loop.
  const Case cases[] = {
      {"NotAnObject", {{"Canvas/Panel/PlayButton", {1, 2}}}, "Canvas/Panel/PlayButton"},
      {"SizeNotTwoNumbers", {{"Canvas/Panel/PlayButton", {{"size", {"wide", 3}}, {"position", {5, 6}}}}}, "\"size\""},
      {"UnknownAlignment", {{"Canvas/Panel/PlayButton/Label", {{"alignment", "Middle"}}}}, "\"alignment\""},
      {"FontSizeOnAnImage", {{"Canvas/Panel/PlayButton", {{"fontSize", 40}}}}, "\"fontSize\""},
      {"ColourOutOfRange", {{"Canvas/Panel/PlayButton", {{"color", {2, 0, 0, 1}}}}}, "\"color\""},
      {"BestFitBackwards", {{"Canvas/Panel/PlayButton/Label", {{"bestFit", {80, 20}}}}}, "\"bestFit\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Drops the previous case's lines, so both the count and lines[0] belong to this case.
    log.lines.clear();
    // A copy, since the cases are const and the missing entries are filled in below.
    json elements = c.elements;
    // Everything else has its entry, so only the bad one speaks.
    for (const char* path : {"Canvas", "Canvas/Panel", "Canvas/Panel/PlayButton", "Canvas/Panel/PlayButton/Label"})
      if (!elements.contains(path)) elements[path] = json::object();
    Apply(elements);
    // Has to stop the test on failure, because the next lines read lines[0].
    ASSERT_EQ(Warnings(), 1);
    EXPECT_NE(log.lines[0].text.find(c.named), std::string::npos) << log.lines[0].text;
    EXPECT_NE(log.lines[0].text.find("ui/test.json"), std::string::npos) << log.lines[0].text;
  }
  // The good field beside a bad one still applies; the bad one kept the built size.
  const auto* rt = button->GetComponent<RectTransform>();
  // All cases ran on the same button, so these values are what is left after the whole table.
  EXPECT_EQ(rt->sizeDelta(), Vector2(200.f, 100.f));
  EXPECT_EQ(rt->anchoredPosition(), Vector2(5.f, 6.f));
  EXPECT_EQ(button->GetComponent<Image>()->color(), Color::white());

  // No entry at all: one line per element, naming it; a file without "elements" is one line.
  log.lines.clear();
  Apply({{"Canvas", json::object()}, {"Canvas/Panel", json::object()}});
  // The button and its label have no entry here, which makes two warnings.
  ASSERT_EQ(Warnings(), 2);
  EXPECT_TRUE(log.Contains("'Canvas/Panel/PlayButton'"));
  EXPECT_TRUE(log.Contains("'Canvas/Panel/PlayButton/Label'"));
  log.lines.clear();
  // An array has no "elements" to look up, so nothing is applied and the result is 0.
  EXPECT_EQ(LayoutApplier::Apply(*canvas->gameObject(), json::array(), "ui/broken.json"), 0);
  EXPECT_TRUE(log.Contains("ui/broken.json"));
}

TEST_F(LayoutApplierTest, AButtonsLabelAndIconsLeaveTheTapToTheButton) {
  auto* icon = MakeRect("Icon", button->transform(), {0.f, 0.f}, {50.f, 50.f});
  auto* backdrop = MakeRect("Backdrop", panel->transform(), {0.f, 0.f}, {50.f, 50.f});
  label->GetComponent<RectTransform>()->SetSizeDelta({400.f, 400.f});  // covers the button's centre
  // Only the root has an entry, so the label and the icon lose their raycast target without being
  // named in the file.
  Apply({{"Canvas", json::object()}});
  EXPECT_FALSE(label->raycastTarget());
  EXPECT_FALSE(icon->GetComponent<Image>()->raycastTarget());
  // The button's own image must stay a target, or nothing would be left to take the tap.
  EXPECT_TRUE(button->GetComponent<Image>()->raycastTarget());
  EXPECT_TRUE(backdrop->GetComponent<Image>()->raycastTarget());  // not on a control: still blocks
  // The enlarged label lies over this point; were it still a target, it would be the first hit.
  const auto hits = UIInput::RaycastAll(ScreenRect(*button->GetComponent<RectTransform>()).center());
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject, button->gameObject());
}

TEST_F(LayoutApplierTest, PathsRunFromTheRootDownAndAddARectangleWhereNeeded) {
  // Made as a plain GameObject, so it starts without a RectTransform. "size" needs one and
  // "sprite" needs an Image, and Apply adds both.
  GameObject* bare = GameObject::Create("Bare", panel->transform());
  Apply({{"Canvas/Panel/Bare", {{"size", {30, 40}}, {"sprite", "dot"}}}});
  ASSERT_NE(bare->GetComponent<RectTransform>(), nullptr);
  EXPECT_EQ(bare->GetComponent<RectTransform>()->sizeDelta(), Vector2(30.f, 40.f));
  ASSERT_NE(bare->GetComponent<Image>(), nullptr);
  EXPECT_EQ(LayoutApplier::PathOf(*label->gameObject(), *canvas->gameObject()), "Canvas/Panel/PlayButton/Label");
  // The path starts with the name of whichever root is passed, so the same label has a shorter
  // path from the panel.
  EXPECT_EQ(LayoutApplier::PathOf(*label->gameObject(), *panel->gameObject()), "Panel/PlayButton/Label");
}

struct ScreenCase {
  const char* label;
  int width, height;
  // Screen pixels per reference pixel.
  float scale;
  Vector2 canvasSize;  // in reference pixels
};

class CanvasScalerTest : public ui_testing::UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScalerTest, KeepsTheReferenceFrameOnScreen) {
  const ScreenCase& c = GetParam();
  Screen::SetResolution(c.width, c.height);
  canvas->SetReferenceResolution(CanvasScaler::kReferenceResolution);
  // The factor is the smaller of width / 1080 and height / 1920. For 1536 x 2048 these are 1.42
  // and 1.07, so height decides, and the canvas is 1536 / 1.0667 = 1440 wide.
  EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
  const Rect rect = canvas->GetComponent<RectTransform>()->rect();
  EXPECT_NEAR(rect.width, c.canvasSize.x, 0.05f);
  EXPECT_NEAR(rect.height, c.canvasSize.y, 0.05f);
  // Taking the smaller ratio means the canvas never gets smaller than the reference in either
  // direction; the spare room goes to the other axis.
  EXPECT_GE(rect.width, 1080.f - 0.05f);
  EXPECT_GE(rect.height, 1920.f - 0.05f);
  // A corner element at the reference's top right stays on the screen.
  auto* coins = RectTransform::Create("Coins", canvas->transform());
  coins->SetAnchorMin({1.f, 1.f});
  coins->SetAnchorMax({1.f, 1.f});
  coins->SetPivot({1.f, 1.f});
  coins->SetSizeDelta({400.f, 120.f});
  const Rect onScreen = ScreenRect(*coins);
  // Anchor and pivot are both at the upper right, so the element's right edge must meet the
  // screen's, whatever the scale.
  EXPECT_NEAR(onScreen.xMax(), static_cast<float>(c.width), 0.05f);
  EXPECT_NEAR(onScreen.width, 400.f * c.scale, 0.05f);
}

// Covers both sides of the choice: on TallPhone the width decides and the height grows to 2400,
// while on Landscape the height decides and the width grows to 2400 / 0.5625 = 4266.67.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerTest,
                         ::testing::Values(ScreenCase{"Reference", 1080, 1920, 1.f, {1080.f, 1920.f}},
                                           ScreenCase{"TallPhone", 1080, 2400, 1.f, {1080.f, 2400.f}},
                                           ScreenCase{"SmallPhone", 720, 1280, 2.f / 3.f, {1080.f, 1920.f}},
                                           ScreenCase{"Tablet", 1536, 2048, 2048.f / 1920.f, {1440.f, 1920.f}},
                                           ScreenCase{"Landscape", 2400, 1080, 1080.f / 1920.f, {4266.67f, 1920.f}}),
                         [](const auto& info) { return std::string(info.param.label); });

// A side of length zero, in the screen or in the reference, gives 1 instead of a zero factor or a
// division by zero.
TEST(CanvasScaler, ScreensWithoutAreaScaleByOne) {
  EXPECT_EQ(CanvasScaler::ScaleFor({0.f, 1920.f}), 1.f);
  EXPECT_EQ(CanvasScaler::ScaleFor({1080.f, 1920.f}, {0.f, 0.f}), 1.f);
}

TEST_F(LayoutApplierTest, BarsInTheSafeAreaClearTheNotchAndTheHomeIndicator) {
  // At this size the scale is 1, so sizes in the JSON equal screen pixels.
  Screen::SetResolution(1080, 2400);
  Screen::SetSafeArea(Rect(0.f, 100.f, 1080.f, 2400.f - 100.f - 140.f));  // 140 px notch, 100 px indicator
  canvas->SetReferenceResolution(CanvasScaler::kReferenceResolution);
  auto* top = RectTransform::Create("TopBar", canvas->transform());
  auto* bottom = RectTransform::Create("BottomBar", canvas->transform());
  auto* free = RectTransform::Create("Backdrop", canvas->transform());
  Apply({{"Canvas/TopBar", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}}, {"size", {0, 150}}, {"safeArea", true}}},
         {"Canvas/BottomBar", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 0}}, {"pivot", {0.5, 0}}, {"size", {0, 200}}, {"safeArea", true}}},
         {"Canvas/Backdrop", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}}});
  // The safe area runs from y = 100 to 2260, so a bar 150 high that hangs from its top starts at
  // 2110.
  ExpectRect(ScreenRect(*top), Rect(0.f, 2400.f - 140.f - 150.f, 1080.f, 150.f));
  ExpectRect(ScreenRect(*bottom), Rect(0.f, 100.f, 1080.f, 200.f));
  // Without "safeArea" the same canvas still offers the whole screen, notch included.
  ExpectRect(ScreenRect(*free), Rect(0.f, 0.f, 1080.f, 2400.f));
  // The safe area is read as it stands: a new one moves the bars.
  Screen::SetSafeArea(Rect(0.f, 0.f, 1080.f, 2400.f));
  // Apply isn't called again: the bar moves from 2110 to 2250 through the new safe area alone.
  ExpectRect(ScreenRect(*top), Rect(0.f, 2400.f - 150.f, 1080.f, 150.f));
}

}  // namespace
