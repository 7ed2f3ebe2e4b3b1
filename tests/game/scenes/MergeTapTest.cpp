// The merge phase of the game scene played with fingers alone: taps where the buttons are drawn,
// a drag across the board, and a touch that starts on a button leaving the board alone.
#include <gtest/gtest.h>

#include <optional>

#include "engine/input/InputScript.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIControls.h"
#include "game/economy/CurrencyManager.h"
#include "game/merge/BulletMerge.h"
#include "game/merge/GridElement.h"
#include "game/merge/GridMerge.h"
#include "game/merge/MergeController.h"
#include "game/scenes/GameScene.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace quiver;

namespace {

class MergeTapTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    Screen::SetResolution(1080, 1920);
    PlayerPrefs::SetInt("merge_tutorial_completed", 1);
    PlayerPrefs::SetInt("CurrentPrecise_totalCoin", 1000);
    SceneManager::RegisterScene(1, "Game", BuildGameScene);
    SceneManager::LoadScene(1);
    engine.Simulate(2.0);  // built, and the cover faded out
    board = GridMerge::I();
    ASSERT_TRUE(board);
  }

  // A finger down and up at the point, a frame apart.
  void Tap(Vector2 at) {
    InputScript::PressFinger(at);
    engine.StepFrames(1);
    InputScript::ReleaseFinger();
    engine.StepFrames(1);
  }
  bool TapShown(const char* name) {
    const std::optional<ShownControl> shown = UIControls::FindShown(name);
    if (!shown || !shown->reachable) return false;
    Tap(shown->centre);
    engine.Simulate(0.5);
    return true;
  }
  Vector2 OnScreen(GridElement* cell) {
    const Vector3 s = Camera::main()->WorldToScreenPoint(cell->transform()->position());
    return {s.x, s.y};
  }
  std::vector<GridElement*> Arrows() {
    std::vector<GridElement*> cells;
    for (GridElement* cell : board->ActiveElementsInOrder())
      if (cell->currentBullet && cell->currentBullet->isBullet()) cells.push_back(cell);
    return cells;
  }

  GridMerge* board = nullptr;
};

TEST_F(MergeTapTest, TapsOnBuyBuyAndADragAcrossTheBoardMerges) {
  const double coins = CurrencyManager::I()->totalCoinContainer.currentPreciseCoin;
  ASSERT_TRUE(TapShown("BuyButton")) << "Buy is not drawn where a tap reaches it";
  EXPECT_EQ(board->ArrowCount(), 1);
  EXPECT_LT(CurrencyManager::I()->totalCoinContainer.currentPreciseCoin, coins);
  ASSERT_TRUE(TapShown("BuyButton"));
  ASSERT_EQ(Arrows().size(), 2u);

  // The first arrow held, then carried onto the second: the board takes fingers the UI leaves it.
  const Vector2 from = OnScreen(Arrows()[0]), to = OnScreen(Arrows()[1]);
  InputScript::PressFinger(from);
  engine.Simulate(0.4);
  for (int step = 1; step <= 10; ++step) {
    InputScript::MoveFinger(from + (to - from) * (static_cast<float>(step) / 10.f));
    engine.StepFrames(1);
  }
  InputScript::ReleaseFinger();
  engine.Simulate(0.5);
  ASSERT_EQ(Arrows().size(), 1u);
  EXPECT_EQ(Arrows()[0]->currentBullet->Level, 1);
}

TEST_F(MergeTapTest, ATouchThatStartsOnBuyNeverReachesTheBoard) {
  ASSERT_TRUE(TapShown("BuyButton"));
  const std::optional<ShownControl> buy = UIControls::FindShown("BuyButton");
  ASSERT_TRUE(buy);
  // Down on Buy and dragged onto the arrow: the board sees no finger at all.
  InputScript::PressFinger(buy->centre);
  engine.StepFrames(1);
  InputScript::MoveFinger(OnScreen(Arrows()[0]));
  engine.Simulate(0.5);
  EXPECT_EQ(MergeController::I()->HoldingState, MergeController::State::Idle);
  InputScript::ReleaseFinger();
  engine.StepFrames(1);
  EXPECT_EQ(board->ArrowCount(), 1);  // dragged off Buy: no second buy
}

}  // namespace
