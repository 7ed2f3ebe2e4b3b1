/*
 * Paints the HUD of the loaded game scene into a draw list, with no window, and judges the coin
 * label by the vertices found there. The label's corners give the area, its colour and the font's
 * solid texture point pick out its own glyphs, and the number of vertices must fit the text. Then
 * coins are gained and the same count is made on a fresh painting.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "game/economy/CurrencyManager.h"
#include "game/scenes/GameScene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The game scene's HUD as the painter draws it at the merge phase.
class HudPaintTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    PlayerPrefs::SetInt("merge_tutorial_completed", 1);
    SceneManager::RegisterScene(1, "Game", quiver::BuildGameScene);
    SceneManager::LoadScene(1);
    engine.StepFrames(30);
  }
};

TEST_F(HudPaintTest, TheCoinTextDrawsItsGlyphsInsideItsLabel) {
  GameObject* coins = World::Current().Find("CoinText");
  ASSERT_NE(coins, nullptr);
  Text* text = coins->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  ASSERT_FALSE(text->text().empty());
  // Corner 0 serves as the lower left and corner 2 as the upper right in the checks below.
  const auto corners = coins->GetComponent<RectTransform>()->GetWorldCorners();
  // At the top right of the screen, inside it.
  EXPECT_GT(corners[0].x, Screen::width() * 0.5f);
  EXPECT_GT(corners[0].y, Screen::height() * 0.8f);
  EXPECT_LE(corners[2].x, static_cast<float>(Screen::width()));
  EXPECT_LE(corners[2].y, static_cast<float>(Screen::height()));

  UiDrawList list;
  UiPainter::Paint(list);
  // Vertices at this texture point belong to plain filled shapes, not to glyphs.
  const Vector2 solid = UiPainter::Font().solidUv;
  // The label's own glyphs, in its colour (its outline is drawn in another).
  const auto own = [&](const UiVertex& v) { return v.uv != solid && v.color == text->color(); };
  int glyphVertices = 0;
  for (const UiVertex& v : list.screenVertices) {
    if (!own(v)) continue;
    // One unit of slack on each side.
    const bool inside = v.position.x >= corners[0].x - 1.f && v.position.x <= corners[2].x + 1.f &&
                        v.position.y >= corners[0].y - 1.f && v.position.y <= corners[2].y + 1.f;
    if (inside) ++glyphVertices;
  }
  // A glyph is a quad of four vertices, so a text of three characters needs 12.
  EXPECT_EQ(glyphVertices, 4 * Text::CountCodePoints(text->text()));

  // A change of the total is drawn at once.
  quiver::CurrencyManager::I()->GainCurrency(false, 1000);
  engine.StepFrames(2);
  // The same list is painted into again; the exact count below holds only if the first painting's
  // vertices are gone from it.
  UiPainter::Paint(list);
  int after = 0;
  for (const UiVertex& v : list.screenVertices)
    if (own(v) && v.position.x >= corners[0].x - 1.f && v.position.y >= corners[0].y - 1.f) ++after;
  EXPECT_EQ(after, 4 * Text::CountCodePoints(text->text()));
  // The vertex count would also fit an unchanged text; four characters, as in "1000", show that
  // the gain arrived.
  EXPECT_GE(Text::CountCodePoints(text->text()), 4);
}

}  // namespace
