// The list of the controls a player sees: which are listed, in what order, where, and which a tap reaches.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIControls.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

using UIControlsTest = ui_testing::UiFixture;

// Marks a control that a tap can't reach with " (covered)", so that one vector comparison checks
// membership, order and reachability together.
std::vector<std::string> Names(const std::vector<ShownControl>& shown) {
  std::vector<std::string> names;
  for (const ShownControl& s : shown) names.push_back(s.gameObject->name() + (s.reachable ? "" : " (covered)"));
  return names;
}

TEST_F(UIControlsTest, ListsWhatCanBePressedTopmostFirstWithItsScreenRectangle) {
  Button* play = MakeButton("Play", canvas->transform(), {100.f, 100.f}, {200.f, 100.f});
  MakeRect("Toggle", canvas->transform(), {500.f, 100.f}, {200.f, 100.f})->gameObject()->AddComponent<Toggle>();
  // Order 10 puts the popup above the fixture canvas, which has order 0, so "Close" comes first in
  // the list. Within one canvas the later sibling lies on top, which puts "Toggle" before "Play".
  Canvas* popup = MakeCanvas("Popup", 10);
  MakeButton("Close", popup->transform(), {800.f, 1800.f}, {150.f, 150.f});
  MakeButton("Muted", canvas->transform(), {100.f, 400.f})->SetInteractable(false);
  MakeButton("Hidden", canvas->transform(), {100.f, 600.f})->gameObject()->SetActive(false);
  // The button below stays interactable itself; it drops out of the list through the group on its
  // parent.
  auto* locked = RectTransform::Create("Locked", canvas->transform());
  locked->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
  MakeButton("InLockedPanel", locked->transform(), {100.f, 800.f});
  // Order 20 would put this button at the head of the list if a disabled canvas still counted.
  Canvas* off = MakeCanvas("Off", 20);
  MakeButton("OnOffCanvas", off->transform(), {100.f, 1000.f});
  off->SetEnabled(false);

  const std::vector<ShownControl> shown = UIControls::Shown();
  EXPECT_EQ(Names(shown), (std::vector<std::string>{"Close", "Toggle", "Play"}));
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2].control, play);
  EXPECT_EQ(shown[2].screenRect, Rect(100.f, 100.f, 200.f, 100.f));
  // Corner plus half the size: 100 + 200 / 2 = 200 and 100 + 100 / 2 = 150.
  EXPECT_EQ(shown[2].centre, Vector2(200.f, 150.f));
}

TEST_F(UIControlsTest, ReachableOnlyWhenNothingCoversItsCentreOnTheScreen) {
  MakeButton("Play", canvas->transform(), {100.f, 100.f});
  Button* withLabel = MakeButton("Buy", canvas->transform(), {400.f, 100.f});
  MakeRect("Label", withLabel->transform(), {0.f, 0.f}, {200.f, 100.f});  // its own child covers it
  MakeButton("OffScreen", canvas->transform(), {1100.f, 100.f});
  MakeButton("HalfOff", canvas->transform(), {900.f, 300.f}, {300.f, 100.f});  // centre at x 1050
  Canvas* top = MakeCanvas("Panel", 5);
  // Spans 50 to 250 on both axes, so it holds Play's centre (200, 150) but not Buy's at (500,
  // 150).
  auto* card = MakeRect("Card", top->transform(), {50.f, 50.f}, {200.f, 200.f});  // over Play only

  EXPECT_EQ(Names(UIControls::Shown()),
            (std::vector<std::string>{"HalfOff (covered)", "OffScreen (covered)", "Buy", "Play (covered)"}));
  // The card is still drawn on top, but it now lets the tap through to Play.
  card->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  EXPECT_TRUE(UIControls::FindShown("Play")->reachable);
}

TEST_F(UIControlsTest, FindShownPrefersAReachableControlOfThatName) {
  MakeButton("Close", canvas->transform(), {100.f, 100.f});
  Canvas* popup = MakeCanvas("Popup", 10);
  // Covers the canvas button's centre (200, 150) and ends short of both popup buttons.
  MakeRect("Dim", popup->transform(), {0.f, 0.f}, {500.f, 500.f});
  Button* open = MakeButton("Close", popup->transform(), {600.f, 600.f});
  Button* under = MakeButton("Close", popup->transform(), {700.f, 700.f});
  // Spans (750, 700) to (850, 800) around the centre (800, 750) of the last "Close".
  MakeRect("Over", popup->transform(), {750.f, 700.f}, {100.f, 100.f});  // over its centre

  auto found = UIControls::FindShown("Close");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->control, open);
  EXPECT_TRUE(found->reachable);
  open->gameObject()->SetActive(false);
  found = UIControls::FindShown("Close");
  ASSERT_TRUE(found);  // none reachable: the topmost of the name
  EXPECT_EQ(found->control, under);
  EXPECT_FALSE(found->reachable);
  // A name has to match whole; a prefix finds nothing.
  EXPECT_FALSE(UIControls::FindShown("Clos"));
}

}  // namespace
