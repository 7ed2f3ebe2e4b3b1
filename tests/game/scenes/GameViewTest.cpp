// The game scene drawn off-screen as the window shows it, looked at as a person would: the HUD's
// coin counter shows where its layout puts it, and the merge board shows each of its cells.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/gpu/GpuContext.h"
#include "engine/gpu/SceneRenderer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CurrencyManager.h"
#include "game/merge/GridColumn.h"
#include "game/merge/GridElement.h"
#include "game/merge/GridMerge.h"
#include "game/scenes/GameScene.h"
#include "support/EngineFixture.h"

using namespace quiver;

namespace {

constexpr int kWidth = 540, kHeight = 960;

class GameView : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(kWidth, kHeight);
    engine::PlayerPrefs::SetInt("merge_tutorial_completed", 1);
    engine::SceneManager::RegisterScene(1, "Game", BuildGameScene);
    engine::SceneManager::LoadScene(1);
    engine.StepFrames(60);
    std::string error;
    context = engine::GpuContext::OpenHeadless(kWidth, kHeight, error);
    ASSERT_TRUE(context) << error;
    renderer = std::make_shared<engine::SceneRenderer>(context);
    ASSERT_TRUE(renderer->ok()) << renderer->error();
  }

  std::vector<uint8_t> Frame() {
    renderer->DrawFrame(engine::RenderWorld::Current());
    return context->ReadPixels();
  }
  // Whether the pixel at screen (x, y) (origin bottom left) differs clearly between two frames.
  static bool Differs(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x, int y) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return false;
    const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)) * 4;
    return std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30;
  }

  std::shared_ptr<engine::GpuContext> context;
  std::shared_ptr<engine::SceneRenderer> renderer;
};

TEST_F(GameView, TheCoinCounterShowsInsideItsLayoutRect) {
  CurrencyManager* coins = CurrencyManager::I();
  ASSERT_TRUE(coins);
  ASSERT_FALSE(coins->totalCoinContainer.currencyTextObjects.empty());
  engine::Text* text = coins->totalCoinContainer.currencyTextObjects[0]->currencyText.get();
  ASSERT_TRUE(text);
  auto* rect = text->gameObject()->GetComponent<engine::RectTransform>();
  ASSERT_TRUE(rect);

  const auto shown = Frame();
  text->SetEnabled(false);
  const auto hidden = Frame();
  text->SetEnabled(true);

  const auto corners = rect->GetWorldCorners();
  const float x0 = std::min(corners[0].x, corners[2].x) - 2.f, x1 = std::max(corners[0].x, corners[2].x) + 2.f;
  const float y0 = std::min(corners[0].y, corners[2].y) - 2.f, y1 = std::max(corners[0].y, corners[2].y) + 2.f;
  int inside = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (Differs(shown, hidden, x, y)) (x >= x0 && x <= x1 && y >= y0 && y <= y1 ? inside : outside)++;
  EXPECT_GT(inside, 20) << "the counter's glyphs are drawn in its rect";
  EXPECT_EQ(outside, 0) << "and nowhere else";
}

TEST_F(GameView, TheMergeBoardShowsOneCellPerColumnAndRow) {
  GridMerge* board = GridMerge::I();
  ASSERT_TRUE(board);
  engine::Camera* camera = engine::Camera::main();
  ASSERT_TRUE(camera);
  std::vector<engine::Renderer*> boardRenderers = board->gameObject()->GetComponentsInChildren<engine::Renderer>();
  ASSERT_FALSE(boardRenderers.empty());

  const auto shown = Frame();
  for (engine::Renderer* r : boardRenderers) r->SetEnabled(false);
  const auto hidden = Frame();
  for (engine::Renderer* r : boardRenderers) r->SetEnabled(true);

  int cells = 0;
  for (const auto& column : board->activeColumns) {
    ASSERT_TRUE(column);
    for (const auto& cell : column->elements) {
      ASSERT_TRUE(cell);
      const engine::Vector3 at = camera->WorldToScreenPoint(cell->transform()->position());
      SCOPED_TRACE("cell at screen " + std::to_string(at.x) + ", " + std::to_string(at.y));
      ASSERT_GT(at.z, 0.f);  // in front of the camera
      EXPECT_TRUE(Differs(shown, hidden, static_cast<int>(at.x), static_cast<int>(at.y)));
      ++cells;
    }
  }
  EXPECT_GT(cells, 1);
}

}  // namespace
