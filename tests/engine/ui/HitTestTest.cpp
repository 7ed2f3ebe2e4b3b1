/*
 * Checks which UI element lies under a screen point and whether a tap there reaches a button.
 * RaycastAll lists the hits from front to back, and Click acts on what is in front, so an element
 * on top can swallow a tap. The tests build overlapping rectangles on a 1000 x 2000 screen with
 * the origin at the lower left. The default button contains (150, 150), which is why that point
 * recurs.
 */
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIInput.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

using HitTestTest = ui_testing::UiFixture;

TEST_F(HitTestTest, LaterSiblingAndChildAreOnTop) {
  auto* back = MakeRect("Back", canvas->transform(), {0.f, 0.f}, {500.f, 500.f});
  auto* front = MakeRect("Front", canvas->transform(), {100.f, 100.f}, {100.f, 100.f});
  auto* badge = MakeRect("Badge", back->transform(), {10.f, 10.f}, {50.f, 50.f});

  // (150, 150) lies in Front (100 to 200) and Back (0 to 500) but outside Badge (10 to 60), hence
  // two hits.
  auto hits = UIInput::RaycastAll({150.f, 150.f});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject, front->gameObject());
  EXPECT_EQ(hits[1].gameObject, back->gameObject());

  hits = UIInput::RaycastAll({20.f, 20.f});
  ASSERT_EQ(hits.size(), 2u);
  // A child comes before its parent, just as a later sibling comes before an earlier one.
  EXPECT_EQ(hits[0].gameObject, badge->gameObject());

  // As first sibling Front is drawn before Back, so the order of the two hits at the same point
  // turns round.
  front->transform()->SetAsFirstSibling();
  EXPECT_EQ(UIInput::RaycastAll({150.f, 150.f})[0].gameObject, back->gameObject());
  EXPECT_TRUE(UIInput::RaycastAll({700.f, 700.f}).empty());
}

TEST_F(HitTestTest, HigherSortingOrderCanvasWinsWhateverTheCreationOrder) {
  Canvas* popup = MakeCanvas("Popup", 5);
  MakeRect("Cover", popup->transform(), {0.f, 0.f}, {1000.f, 2000.f});
  MakeButton("Play", canvas->transform());
  // 10 against the popup's 5 puts the button in front; set back to 0 further down, it falls behind
  // the cover again.
  canvas->SetSortingOrder(10);  // raised after the popup was made

  auto hits = UIInput::RaycastAll({150.f, 150.f});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->name(), "Play");
  EXPECT_TRUE(UIInput::Click({150.f, 150.f}));
  EXPECT_EQ(clicks, 1);

  canvas->SetSortingOrder(0);
  EXPECT_FALSE(UIInput::Click({150.f, 150.f}));  // the cover takes the tap
  EXPECT_EQ(clicks, 1);
}

TEST_F(HitTestTest, NonTargetsAndPassThroughGroupsLetTheTapReachTheButton) {
  MakeButton("Play", canvas->transform());
  auto* overlay = MakeRect("Overlay", canvas->transform(), {0.f, 0.f}, {1000.f, 2000.f});
  auto* image = overlay->GetComponent<Image>();

  EXPECT_FALSE(UIInput::Click({150.f, 150.f}));

  image->SetRaycastTarget(false);
  EXPECT_TRUE(UIInput::Click({150.f, 150.f}));

  // Makes the image a target again, so the group alone accounts for the next tap getting through.
  image->SetRaycastTarget(true);
  overlay->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  EXPECT_TRUE(UIInput::Click({150.f, 150.f}));

  UIInput::SetEnabled(false);
  EXPECT_FALSE(UIInput::Click({150.f, 150.f}));
  // The two taps that got through; neither the covered one nor the one with input off added a
  // click.
  EXPECT_EQ(clicks, 2);
}

TEST_F(HitTestTest, TapOnAChildGraphicClicksTheButtonAbove) {
  Button* play = MakeButton("Play", canvas->transform());
  MakeRect("Label", play->transform(), {10.f, 10.f}, {50.f, 50.f});
  // The label spans 110 to 160 on the screen, so this tap lands on it and is handed up to the
  // button.
  EXPECT_TRUE(UIInput::Click({120.f, 120.f}));
  play->SetInteractable(false);
  EXPECT_FALSE(UIInput::Click({120.f, 120.f}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(HitTestTest, ScaledButtonIsHitOnItsScaledRectangle) {
  Button* play = MakeButton("Play", canvas->transform(), {100.f, 100.f}, {200.f, 100.f});
  play->transform()->SetLocalScale(Vector3(2.f, 2.f, 1.f));  // a bump grows it about its pivot (lower left)
  // Scaled about (100, 100), the 200 x 100 button reaches to (500, 300). (450, 250) is therefore
  // inside, though the unscaled rectangle ends at (300, 200), and (550, 250) is past the right
  // edge.
  EXPECT_TRUE(UIInput::IsPointerOverUI({450.f, 250.f}));
  EXPECT_FALSE(UIInput::IsPointerOverUI({550.f, 250.f}));
}

TEST_F(HitTestTest, WorldSpaceCanvasIsHitThroughTheCameraAndUnderOverlays) {
  auto* camObject = GameObject::Create("Camera");
  // The canvas is given no camera of its own, so the tag is what marks this one for the hit test.
  camObject->SetTag("MainCamera");
  camObject->transform()->SetPosition(Vector3(0.f, 0.f, -10.f));
  camObject->AddComponent<Camera>();

  auto* board = RectTransform::Create("Board");
  board->gameObject()->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
  board->SetSizeDelta({4.f, 4.f});
  auto* face = RectTransform::Create("Face", board->transform());
  // Anchors at opposite corners with zero extra size make the face exactly as large as the board.
  face->SetAnchorMin({0.f, 0.f});
  face->SetAnchorMax({1.f, 1.f});
  face->SetSizeDelta({0.f, 0.f});
  face->gameObject()->AddComponent<Image>();

  // The middle of the screen lies on the camera's axis, which runs through the board at the
  // origin; the corner at (10, 10) misses it.
  const Vector2 centre(500.f, 1000.f);
  auto hits = UIInput::RaycastAll(centre);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject, face->gameObject());
  EXPECT_TRUE(UIInput::RaycastAll({10.f, 10.f}).empty());

  MakeRect("Hud", canvas->transform(), {0.f, 0.f}, {1000.f, 2000.f});
  // The screen overlay comes first even though the board is hit at the same point.
  EXPECT_EQ(UIInput::RaycastAll(centre)[0].gameObject->name(), "Hud");
}

}  // namespace
