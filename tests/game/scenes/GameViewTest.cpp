// The game scene drawn off-screen as the window shows it, looked at as a person would: the HUD's
// coin counter shows where its layout puts it, and each board cell shows at the screen point the
// camera gives for it (which the input and the autoplay rely on).
#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/ui/Text.h"
#include "game/economy/MoneyAmountSubscriberText.h"
#include "game/merge/GridColumn.h"
#include "game/merge/GridElement.h"
#include "game/merge/GridMerge.h"
#include "game/scenes/GameScene.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace quiver;

namespace {

constexpr int kWidth = 540, kHeight = 960;

class GameView : public testing_support::EngineFixture {
 protected:
  using Pixels = std::vector<uint8_t>;

  void SetUp() override {
    Screen::SetResolution(kWidth, kHeight);
    PlayerPrefs::SetInt("merge_tutorial_completed", 1);
    SceneManager::RegisterScene(1, "Game", BuildGameScene);
    SceneManager::LoadScene(1);
    engine.Simulate(1.0);  // the level is built and the cover has faded out
    std::string error;
    context = GpuContext::OpenHeadless(kWidth, kHeight, error);
    ASSERT_TRUE(context) << error;
    renderer = std::make_shared<SceneRenderer>(context);
    ASSERT_TRUE(renderer->ok()) << renderer->error();
  }

  Pixels Frame() {
    renderer->DrawFrame(RenderWorld::Current());
    return context->ReadPixels();
  }
  // Whether the pixel at screen (x, y) (origin bottom left) differs clearly between two frames.
  static bool Differs(const Pixels& a, const Pixels& b, int x, int y) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return false;
    const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)) * 4;
    return std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30;
  }
  // Every pixel within 2 px of the point differs: the thing is drawn there, not beside it.
  static bool DrawnAround(const Pixels& a, const Pixels& b, Vector3 at) {
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (!Differs(a, b, x + dx, y + dy)) return false;
    return true;
  }

  std::shared_ptr<GpuContext> context;
  std::shared_ptr<SceneRenderer> renderer;
};

TEST_F(GameView, TheCoinCounterIsDrawnInsideItsLayoutRectAndNowhereElse) {
  std::vector<Text*> counters;
  for (MoneyAmountSubscriberText* label : Object::FindObjectsOfType<MoneyAmountSubscriberText>())
    if (label->countText && label->countText->isActiveAndEnabled()) counters.push_back(label->countText.get());
  ASSERT_FALSE(counters.empty()) << "the merge phase shows the coin total";
  for (Text* text : counters) {
    SCOPED_TRACE(text->gameObject()->name());
    auto* rect = text->gameObject()->GetComponent<RectTransform>();
    ASSERT_TRUE(rect);
    const Pixels shown = Frame();
    text->SetEnabled(false);
    const Pixels hidden = Frame();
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
}

TEST_F(GameView, EveryActiveBoardCellIsDrawnAtItsScreenPoint) {
  GridMerge* board = GridMerge::I();
  ASSERT_TRUE(board);
  Camera* camera = Camera::main();
  ASSERT_TRUE(camera);
  std::vector<Renderer*> boardRenderers = board->gameObject()->GetComponentsInChildren<Renderer>();
  ASSERT_FALSE(boardRenderers.empty());

  const Pixels shown = Frame();
  for (Renderer* r : boardRenderers) r->SetEnabled(false);
  const Pixels hidden = Frame();
  for (Renderer* r : boardRenderers) r->SetEnabled(true);

  int active = 0;
  for (const auto& column : board->activeColumns) {
    ASSERT_TRUE(column);
    for (const auto& cell : column->elements) {
      ASSERT_TRUE(cell);
      const bool inUse = std::find(column->activeElements.begin(), column->activeElements.end(), cell) !=
                         column->activeElements.end();
      const Vector3 at = camera->WorldToScreenPoint(cell->transform()->position());
      SCOPED_TRACE(std::string(inUse ? "active" : "locked") + " cell at screen " + std::to_string(at.x) + ", " +
                   std::to_string(at.y));
      ASSERT_GT(at.z, 0.f);  // in front of the camera
      // A locked row is not drawn: its point shows what lies behind the board.
      EXPECT_EQ(DrawnAround(shown, hidden, at), inUse);
      active += inUse;
    }
  }
  EXPECT_GT(active, 1);
}

}  // namespace
