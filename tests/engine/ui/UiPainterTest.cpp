/*
 * Paints small scenes into a UiDrawList and checks the raw vertices and indices: where they lie,
 * their colour and alpha, their order, and whether they land in the screen or the world list. A
 * test builds its objects with the fixture's helpers, calls UiPainter::Paint and measures the
 * result through BoundsOf and Area. A plain image or a glyph takes four vertices, and the quad six
 * indices, so tests find a graphic by its offset in the list. That works because graphics are
 * emitted in drawing order, parents before children. Several tests change the scene and paint
 * again into the same list, which relies on Paint starting the list afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/WorldText.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Starts inverted, so the first point added sets all four sides. With no points it stays inverted,
// and its width and height come out negative. It has no constructor, so that the StateCase rows
// can write it as {x0, y0, x1, y1}.
struct Box {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  void Add(Vector3 p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
};

// Covers the half-open range from `from` to `to`. The end is clamped to the vector's size, so the
// default, the largest size_t, means up to the last vertex.
Box BoundsOf(const std::vector<UiVertex>& vertices, size_t from = 0, size_t to = static_cast<size_t>(-1)) {
  Box b;
  for (size_t i = from; i < std::min(to, vertices.size()); ++i) b.Add(vertices[i].position);
  return b;
}

// Sums half the absolute cross product of each triangle's edges in x and y, so winding doesn't
// matter and z is ignored. Overlapping triangles count twice, which makes a wrong triangulation
// show up as a wrong area.
float Area(const std::vector<UiVertex>& v, const std::vector<uint32_t>& indices) {
  float area = 0.f;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vector3 a = v[indices[i]].position, b = v[indices[i + 1]].position, c = v[indices[i + 2]].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  }
  return area;
}

// Graphics without a texture carry the font atlas's one solid point at all their vertices, while
// glyph quads span an area of the atlas. The exact float comparison holds because the point is
// passed on unchanged.
bool IsSolid(const UiVertex& v) {
  const Vector2 s = UiPainter::Font().solidUv;
  return v.uv.x == s.x && v.uv.y == s.y;
}

class UiPainterTest : public ui_testing::UiFixture {
 protected:
  UiDrawList list;

  // Lays out like the fixture's MakeRect but adds a Text and no Image. The label therefore has no
  // background quad, and vertex counts are glyph counts times four.
  Text* MakeText(const std::string& name, Transform* parent, Vector2 min, Vector2 size, const std::string& text) {
    auto* rt = RectTransform::Create(name, parent);
    rt->SetAnchorMin({0.f, 0.f});
    rt->SetAnchorMax({0.f, 0.f});
    rt->SetPivot({0.f, 0.f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(min);
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->SetText(text);
    return label;
  }
};

TEST_F(UiPainterTest, AnImageIsAQuadOfItsColourWhereItsRectangleIs) {
  auto* rt = MakeRect("Panel", canvas->transform(), {100.f, 200.f}, {300.f, 150.f});
  rt->gameObject()->GetComponent<Image>()->SetColor(Color(0.2f, 0.4f, 0.6f, 0.8f));
  rt->gameObject()->GetComponent<Image>()->SetSprite("panel_rounded");  // no sprites: a plain rectangle
  UiPainter::Paint(list);
  ASSERT_EQ(list.screenVertices.size(), 4u);
  ASSERT_EQ(list.screenIndices.size(), 6u);
  const Box b = BoundsOf(list.screenVertices);
  EXPECT_FLOAT_EQ(b.x0, 100.f);
  EXPECT_FLOAT_EQ(b.y0, 200.f);
  // Corner plus size: 100 + 300 = 400 here and 200 + 150 = 350 for the top.
  EXPECT_FLOAT_EQ(b.x1, 400.f);
  EXPECT_FLOAT_EQ(b.y1, 350.f);
  // Two triangles of 22500 each. Together with the bounds this shows that they fill the rectangle
  // without overlapping.
  EXPECT_FLOAT_EQ(Area(list.screenVertices, list.screenIndices), 300.f * 150.f);
  for (const UiVertex& v : list.screenVertices) {
    EXPECT_TRUE(IsSolid(v));
    EXPECT_FLOAT_EQ(v.color.b, 0.6f);
    EXPECT_FLOAT_EQ(v.color.a, 0.8f);
    EXPECT_EQ(v.position.z, 0.f);
  }
  EXPECT_TRUE(list.worldVertices.empty());

  // Screen pixels per canvas unit: the same layout twice as large on the screen.
  canvas->SetScaleFactor(2.f);
  UiPainter::Paint(list);
  const Box scaled = BoundsOf(list.screenVertices);
  // The factor applies to position and size alike: 100 * 2 = 200 for the left edge and (200 + 150)
  // * 2 = 700 for the top.
  EXPECT_FLOAT_EQ(scaled.x0, 200.f);
  EXPECT_FLOAT_EQ(scaled.y1, 700.f);
}

TEST_F(UiPainterTest, FilledImagesAtHalfShowHalfTheirRectangle) {
  auto* bar = MakeRect("Bar", canvas->transform(), {0.f, 0.f}, {400.f, 100.f});
  auto* image = bar->gameObject()->GetComponent<Image>();
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(Image::FillMethod::Horizontal);
  image->SetFillAmount(0.5f);
  auto* dial = MakeRect("Dial", canvas->transform(), {500.f, 500.f}, {200.f, 200.f});
  auto* radial = dial->gameObject()->GetComponent<Image>();
  radial->SetType(Image::Type::Filled);
  radial->SetFillMethod(Image::FillMethod::Radial360);
  radial->SetFillAmount(0.5f);
  UiPainter::Paint(list);

  ASSERT_EQ(list.screenVertices.size() > 4, true);
  // The bar is the first sibling, so the first four vertices and six indices are its quad.
  // Everything after them belongs to the dial, whose vertex count is left open.
  const std::vector<uint32_t> barIndices(list.screenIndices.begin(), list.screenIndices.begin() + 6);
  EXPECT_FLOAT_EQ(Area(list.screenVertices, barIndices), 200.f * 100.f);
  const Box b = BoundsOf(list.screenVertices, 0, 4);
  EXPECT_FLOAT_EQ(b.x0, 0.f);
  EXPECT_FLOAT_EQ(b.x1, 200.f);

  const std::vector<uint32_t> fan(list.screenIndices.begin() + 6, list.screenIndices.end());
  // Half of the 200 x 200 square is 20000. The tolerance leaves room for rounding in the fan's
  // computed corners.
  EXPECT_NEAR(Area(list.screenVertices, fan), 200.f * 200.f * 0.5f, 1.f);
  const Box d = BoundsOf(list.screenVertices, 4);
  EXPECT_NEAR(d.x0, 500.f, 1e-3f);
  EXPECT_NEAR(d.x1, 600.f, 1e-3f);  // clockwise from the bottom: the left half
  EXPECT_NEAR(d.y0, 500.f, 1e-3f);
  EXPECT_NEAR(d.y1, 700.f, 1e-3f);
}

TEST_F(UiPainterTest, WhatIsHiddenEmitsNothing) {
  // The lambdas capture nothing, so they convert to a plain function pointer and reach the scene
  // through the four arguments.
  struct Case {
    const char* label;
    void (*hide)(GameObject& panel, Image& image, Text& text, Canvas& canvas);
  };
  // The label is a child of the image's object. Deactivating that object hides both, while
  // disabling components or clearing colours has to be done for the image and the text separately.
  const Case cases[] = {
      {"inactive object", [](GameObject&, Image& image, Text&, Canvas&) { image.gameObject()->SetActive(false); }},
      {"inactive parent", [](GameObject& panel, Image&, Text&, Canvas&) { panel.SetActive(false); }},
      {"disabled graphics",
       [](GameObject&, Image& image, Text& text, Canvas&) {
         image.SetEnabled(false);
         text.SetEnabled(false);
       }},
      {"disabled canvas", [](GameObject&, Image&, Text&, Canvas& c) { c.SetEnabled(false); }},
      {"group alpha 0", [](GameObject& panel, Image&, Text&, Canvas&) { panel.AddComponent<CanvasGroup>()->SetAlpha(0.f); }},
      {"clear colours",
       [](GameObject&, Image& image, Text& text, Canvas&) {
         image.SetColor(Color::clear());
         text.SetColor(Color(1.f, 1.f, 1.f, 0.f));
       }},
      {"empty text and no image", [](GameObject&, Image& image, Text& text, Canvas&) {
         image.SetEnabled(false);
         text.SetText("");
       }},
  };
  for (const Case& c : cases) {
    // A canvas of its own for each case, because hiding leaves changed state behind. The fixture
    // canvas holds no graphics, so all vertices come from this one.
    Canvas* own = MakeCanvas(std::string("Canvas ") + c.label, 0);
    GameObject* panel = RectTransform::Create("Panel", own->transform())->gameObject();
    GameObject* item = MakeRect("Item", panel->transform(), {10.f, 10.f}, {50.f, 50.f})->gameObject();
    Text* text = MakeText("Label", item->transform(), {0.f, 0.f}, {50.f, 50.f}, "7");
    UiPainter::Paint(list);
    // Without this first paint, a scene that never drew anything would pass as hidden.
    ASSERT_FALSE(list.screenVertices.empty()) << c.label;
    c.hide(*panel, *item->GetComponent<Image>(), *text, *own);
    UiPainter::Paint(list);
    EXPECT_TRUE(list.screenVertices.empty()) << c.label;
    // Removes the case's objects at once, so the next case doesn't count them.
    GameObject::DestroyImmediate(own->gameObject());
  }
}

TEST_F(UiPainterTest, CanvasGroupAlphasMultiplyUnlessAGroupIgnoresItsParents) {
  GameObject* outer = RectTransform::Create("Outer", canvas->transform())->gameObject();
  outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  GameObject* inner = RectTransform::Create("Inner", outer->transform())->gameObject();
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  innerGroup->SetAlpha(0.5f);
  auto* image = MakeRect("Item", inner->transform(), {0.f, 0.f}, {10.f, 10.f})->gameObject()->GetComponent<Image>();
  image->SetColor(Color(1.f, 1.f, 1.f, 0.8f));
  UiPainter::Paint(list);
  ASSERT_EQ(list.screenVertices.size(), 4u);
  // The image's own alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(list.screenVertices[0].color.a, 0.2f);

  innerGroup->SetIgnoreParentGroups(true);
  // With the outer group at 0 the image would vanish if that group still counted. The inner group
  // alone gives 0.8 * 0.5 = 0.4.
  outer->GetComponent<CanvasGroup>()->SetAlpha(0.f);
  UiPainter::Paint(list);
  ASSERT_EQ(list.screenVertices.size(), 4u);
  EXPECT_FLOAT_EQ(list.screenVertices[0].color.a, 0.4f);
}

TEST_F(UiPainterTest, DrawingOrderFollowsSortingThenTheHierarchy) {
  // Quads of distinct widths tell which graphic was emitted where.
  auto width = [](const UiDrawList& l, size_t quad) {
    // Valid while the scene holds nothing but plain images, at four vertices each; a text or a
    // radial fill would shift the offsets.
    const Box b = BoundsOf(l.screenVertices, quad * 4, quad * 4 + 4);
    return static_cast<int>(std::lround(b.x1 - b.x0));
  };
  Canvas* top = MakeCanvas("Top", 5);
  MakeRect("OnTop", top->transform(), {0.f, 0.f}, {50.f, 10.f});
  // The fixture canvas (order 0): a parent before its children, siblings in order.
  auto* parent = MakeRect("Parent", canvas->transform(), {0.f, 0.f}, {10.f, 10.f});
  MakeRect("Child", parent->transform(), {0.f, 0.f}, {20.f, 10.f});
  MakeRect("Sibling", canvas->transform(), {0.f, 0.f}, {30.f, 10.f});
  // A nested canvas sorted on its own goes above the order-5 canvas; one without the override
  // stays in its parent's hierarchy order.
  auto* nestedRt = RectTransform::Create("Nested", parent->transform());
  auto* nested = nestedRt->gameObject()->AddComponent<Canvas>();
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(10);
  MakeRect("InNested", nestedRt->transform(), {0.f, 0.f}, {60.f, 10.f});
  auto* inlineRt = RectTransform::Create("Inline", parent->transform());
  // This canvas has no sorting override, so its order is not used and its content is drawn where
  // it stands among Parent's children.
  inlineRt->gameObject()->AddComponent<Canvas>();
  MakeRect("InInline", inlineRt->transform(), {0.f, 0.f}, {25.f, 10.f});
  Canvas* below = MakeCanvas("Below", -3);
  MakeRect("Under", below->transform(), {0.f, 0.f}, {40.f, 10.f});

  UiPainter::Paint(list);
  ASSERT_EQ(list.screenVertices.size(), 7u * 4u);
  // Below at order -3 gives 40. The fixture canvas follows with Parent 10, Child 20, the inline
  // canvas's 25 and Sibling 30. Top at order 5 gives 50, and the nested canvas at order 10 comes
  // last with 60, although it sits under Parent.
  const int expected[] = {40, 10, 20, 25, 30, 50, 60};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(width(list, i), expected[i]) << i;
  // Six indices per quad must point at that quad's own four vertices. Index number 25, for
  // example, belongs to quad 25 / 6 = 4 and has to lie in vertices 16 to 19.
  for (size_t i = 0; i < list.screenIndices.size(); ++i) EXPECT_EQ(list.screenIndices[i] / 4, i / 6);

  // A canvas created later at the same order draws above; a disabled nested canvas hides its part.
  inlineRt->gameObject()->GetComponent<Canvas>()->SetEnabled(false);
  below->SetSortingOrder(5);
  UiPainter::Paint(list);
  // 25 is gone with the inline canvas, and 40 moves behind 50, since Below now ties with Top and
  // was created after it.
  const int reordered[] = {10, 20, 30, 50, 40, 60};
  ASSERT_EQ(list.screenVertices.size(), 6u * 4u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(width(list, i), reordered[i]) << i;
}

TEST_F(UiPainterTest, TextGlyphsSitInsideTheLabelAndFollowItsChanges) {
  Text* label = MakeText("Coins", canvas->transform(), {600.f, 1800.f}, {360.f, 120.f}, "12345");
  label->SetFontSize(64.f);
  label->SetAlignment(TextAlignment::Right);
  label->SetColor(Color(1.f, 0.9f, 0.2f, 1.f));
  UiPainter::Paint(list);
  ASSERT_EQ(list.screenVertices.size(), 5u * 4u);
  const Box b = BoundsOf(list.screenVertices);
  EXPECT_GE(b.x0, 600.f);
  // The label's right edge is 600 + 360 = 960, with one pixel of slack for the quad's border.
  EXPECT_LE(b.x1, 960.f + 1.f);
  EXPECT_GT(b.x1, 940.f);  // right aligned
  EXPECT_GE(b.y0, 1800.f);
  EXPECT_LE(b.y1, 1920.f);
  const FontAtlas& atlas = UiPainter::Font();
  for (const UiVertex& v : list.screenVertices) {
    EXPECT_FALSE(IsSolid(v));
    EXPECT_GE(v.uv.x, 0.f);
    EXPECT_LE(v.uv.x, 1.f);
    EXPECT_FLOAT_EQ(v.color.g, 0.9f);
  }
  // The atlas holds coverage under every glyph quad.
  for (size_t q = 0; q < 5; ++q) {
    // Corners 1 and 3 are diagonal, with the smaller uv in corner 1. The loops below depend on
    // that: with the corners swapped they would not run, and `covered` would stay false.
    const Vector2 a = list.screenVertices[q * 4 + 1].uv, c = list.screenVertices[q * 4 + 3].uv;
    bool covered = false;
    // Turns uv into texels and scans the rows until one has coverage. The alpha array is indexed
    // by row times width plus column, one value per texel.
    for (int y = static_cast<int>(a.y * atlas.height); y < static_cast<int>(c.y * atlas.height) && !covered; ++y)
      for (int x = static_cast<int>(a.x * atlas.width); x < static_cast<int>(c.x * atlas.width); ++x)
        covered = covered || atlas.alpha[static_cast<size_t>(y) * atlas.width + x] > 0;
    EXPECT_TRUE(covered) << q;
  }

  // A new text, a narrower rectangle and a move are all drawn: the kept layout is not stale.
  label->SetText("1234567");
  UiPainter::Paint(list);
  EXPECT_EQ(list.screenVertices.size(), 7u * 4u);
  label->SetText("12 34 56 78");
  // The rectangle is now 120 wide and 400 high at (100, 100), so its right edge is 220 and its top
  // 500. At font size 64 the eleven characters don't fit on one line of that width.
  label->GetComponent<RectTransform>()->SetSizeDelta({120.f, 400.f});
  label->GetComponent<RectTransform>()->SetAnchoredPosition({100.f, 100.f});
  UiPainter::Paint(list);
  const Box wrapped = BoundsOf(list.screenVertices);
  EXPECT_GE(wrapped.x0, 100.f);
  EXPECT_LE(wrapped.x1, 221.f);
  EXPECT_GT(wrapped.y1 - wrapped.y0, 120.f);  // more than one line
  EXPECT_LE(wrapped.y1, 500.f);
}

struct StateCase {
  const char* label;
  bool pressed, interactable;
  Box expected;   // the button's quad on the screen
  Color colour;   // its vertices' colour (the image is (0.4, 0.8, 0.2, 1))
};

// Takes WithParamInterface and not TestWithParam, because the latter would bring in
// ::testing::Test a second time beside the fixture's.
class ButtonStateTest : public UiPainterTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ButtonStateTest, DrawsTheButtonAndItsLabelByItsState) {
  const StateCase& c = GetParam();
  Button* button = MakeButton("Play", canvas->transform(), {100.f, 100.f}, {200.f, 100.f});
  button->GetComponent<Image>()->SetColor(Color(0.4f, 0.8f, 0.2f, 1.f));
  Text* label = MakeText("Label", button->transform(), {0.f, 0.f}, {200.f, 100.f}, "I");
  // Pressed and interactable are set independently, so that a row can have both a finger on the
  // button and the button disabled.
  button->SetPressed(c.pressed);
  button->SetInteractable(c.interactable);
  UiPainter::Paint(list);
  ASSERT_GT(list.screenVertices.size(), 4u);
  // The button's image is drawn before its child label, so the first four vertices are the button
  // and the rest are the label's glyph.
  const Box b = BoundsOf(list.screenVertices, 0, 4);
  EXPECT_NEAR(b.x0, c.expected.x0, 1e-3f);
  EXPECT_NEAR(b.y0, c.expected.y0, 1e-3f);
  EXPECT_NEAR(b.x1, c.expected.x1, 1e-3f);
  EXPECT_NEAR(b.y1, c.expected.y1, 1e-3f);
  const Color drawn = list.screenVertices[0].color;
  EXPECT_NEAR(drawn.r, c.colour.r, 1e-3f);
  EXPECT_NEAR(drawn.g, c.colour.g, 1e-3f);
  EXPECT_NEAR(drawn.b, c.colour.b, 1e-3f);
  EXPECT_NEAR(drawn.a, c.colour.a, 1e-3f);
  // The label goes with its button: shrunk inside it when pressed, faded with it when disabled.
  const Box text = BoundsOf(list.screenVertices, 4);
  EXPECT_GE(text.x0, b.x0 - 1e-3f);
  EXPECT_LE(text.x1, b.x1 + 1e-3f);
  EXPECT_NEAR(list.screenVertices.back().color.a, c.colour.a, 1e-3f);
  (void)label;
}

INSTANTIATE_TEST_SUITE_P(
    States, ButtonStateTest,
    ::testing::Values(StateCase{"Normal", false, true, {100.f, 100.f, 300.f, 200.f}, Color(0.4f, 0.8f, 0.2f, 1.f)},
                      StateCase{"Pressed", true, true, {105.f, 102.5f, 295.f, 197.5f}, Color(0.34f, 0.68f, 0.17f, 1.f)},
                      // Grey by the colour's lightness, at half alpha; a finger on it changes nothing.
                      StateCase{"Disabled", true, false, {100.f, 100.f, 300.f, 200.f},
                                Color(0.35f + 0.4f * 0.614f, 0.35f + 0.4f * 0.614f, 0.35f + 0.4f * 0.614f, 0.5f)}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(UiPainterTest, WorldSpaceCanvasesAndWorldTextsGoToTheWorldList) {
  Canvas* world = MakeCanvas("WorldCanvas", 0);
  world->SetRenderMode(RenderMode::WorldSpace);
  auto* worldRt = world->GetComponent<RectTransform>();
  // Here a unit is a world unit. Four wide and two high about the position (0, 1, 20) gives x from
  // -2 to 2 and y from 0 to 2.
  worldRt->SetSizeDelta({4.f, 2.f});
  world->transform()->SetPosition({0.f, 1.f, 20.f});
  world->gameObject()->AddComponent<Image>()->SetColor(Color::red());
  // A bare object outside any canvas: WorldText is drawn from its own transform.
  GameObject* sign = GameObject::Create("Sign");
  sign->transform()->SetPosition({2.f, 3.f, 10.f});
  auto* text = sign->AddComponent<WorldText>();
  text->SetText("+12");
  text->SetAlignment(TextAlignment::Center);

  UiPainter::Paint(list);
  EXPECT_TRUE(list.screenVertices.empty());
  // The image first (created first at the same order), then the text's three glyphs.
  ASSERT_EQ(list.worldVertices.size(), 4u + 3u * 4u);
  const Box image = BoundsOf(list.worldVertices, 0, 4);
  EXPECT_FLOAT_EQ(image.x0, -2.f);
  EXPECT_FLOAT_EQ(image.x1, 2.f);
  EXPECT_FLOAT_EQ(image.y0, 0.f);
  EXPECT_FLOAT_EQ(list.worldVertices[0].position.z, 20.f);
  const Box glyphs = BoundsOf(list.worldVertices, 4);
  EXPECT_NEAR((glyphs.x0 + glyphs.x1) * 0.5f, 2.f, 0.1f);
  EXPECT_NEAR((glyphs.y0 + glyphs.y1) * 0.5f, 3.f, 0.3f);
  // A loose range on purpose: it checks that glyphs are scaled to world units, without tying the
  // test to the font's exact metrics.
  EXPECT_GT(glyphs.y1 - glyphs.y0, 0.2f);
  EXPECT_LT(glyphs.y1 - glyphs.y0, 2.f);
  EXPECT_FLOAT_EQ(list.worldVertices.back().position.z, 10.f);

  sign->SetActive(false);
  UiPainter::Paint(list);
  EXPECT_EQ(list.worldVertices.size(), 4u);
}

TEST_F(UiPainterTest, PaintingTheSameFrameTwiceGivesTheSameList) {
  MakeText("A", canvas->transform(), {0.f, 0.f}, {300.f, 100.f}, "<b>Level</b> 3");
  MakeRect("B", canvas->transform(), {0.f, 0.f}, {30.f, 30.f});
  UiPainter::Paint(list);
  // A second, empty list, so that equality can't come from leftovers. The text's layout may be
  // kept from the first paint and must still give identical positions and uvs.
  UiDrawList again;
  UiPainter::Paint(again);
  // Has to stop the test on a mismatch, since the loop indexes both lists by the first one's size.
  ASSERT_EQ(again.screenVertices.size(), list.screenVertices.size());
  for (size_t i = 0; i < list.screenVertices.size(); ++i) {
    EXPECT_EQ(again.screenVertices[i].position, list.screenVertices[i].position);
    EXPECT_EQ(again.screenVertices[i].uv, list.screenVertices[i].uv);
  }
  EXPECT_EQ(again.screenIndices, list.screenIndices);
}

// A plain TEST, because the fixture would create an engine. The vertex pushed beforehand shows
// that Paint clears the list even when there is nothing to draw, and the font atlas is available
// without an engine too.
TEST(UiPainter, WithoutAnEngineTheListIsEmpty) {
  UiDrawList list;
  list.screenVertices.push_back({});
  UiPainter::Paint(list);
  EXPECT_TRUE(list.screenVertices.empty());
  EXPECT_GT(UiPainter::Font().width, 0);
}

}  // namespace
