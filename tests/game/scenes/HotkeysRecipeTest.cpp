/*
 * Drives the built game scene with the developer keys and checks the effect in the game's own
 * objects: P flips the merge board's passing-arrow flag and also pushes a classic boss back, M
 * adds 1000 coins to the total. Each test first calls Load, then sends keys with Press, which goes
 * through the scripted input and the engine's frames, not through direct calls. The tests are
 * compiled only where QUIVER_DEVELOPER is set.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/InputScript.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/spline/SplineComputer.h"
#include "game/economy/CurrencyManager.h"
#include "game/enemies/EnemyClassic.h"
#include "game/levels/LevelPieceObjects.h"
#include "game/merge/GridMerge.h"
#include "game/scenes/GameScene.h"
#include "support/EngineFixture.h"

using namespace quiver;
using engine::KeyCode;
using engine::SceneManager;

namespace {

// The game scene as a developer build places it, with the developer keys pressed.
class HotkeysRecipeTest : public testing_support::EngineFixture {
 protected:

  void SetUp() override {
    SceneManager::RegisterScene(1, "Game", BuildGameScene);
  }
  // The level index is stored before the scene loads, so that it is in place while the scene is
  // built.
  void Load(int levelIndex) {
    engine::PlayerPrefs::SetInt("LevelCount", levelIndex);
    SceneManager::LoadScene(1);
    engine.StepFrames(60);
  }
  // One frame with the key down and one after its release, so that a second Press of the same key
  // counts as a new press; P pressed twice relies on it.
  void Press(KeyCode key) {
    engine::InputScript::PressKey(key);
    engine.Tick();
    engine::InputScript::ReleaseKey(key);
    engine.Tick();
  }
};

#if QUIVER_DEVELOPER
TEST_F(HotkeysRecipeTest, PTogglesThePassingArrowMergeAndMAddsAThousandCoinsToTheTotal) {
  Load(0);
  GridMerge* board = GridMerge::I();
  CurrencyManager* coins = CurrencyManager::I();
  ASSERT_TRUE(board && coins);
  ASSERT_FALSE(board->isPassingArrowMerge);
  Press(KeyCode::P);
  EXPECT_TRUE(board->isPassingArrowMerge);
  Press(KeyCode::P);
  EXPECT_FALSE(board->isPassingArrowMerge);

  // Read just before M, so that only M lies between these amounts and the ones compared.
  const int total = coins->totalCoinContainer.currentPreciseCoin;
  const int inLevel = coins->inGameCoinContainer.currentPreciseCoin;
  Press(KeyCode::M);
  EXPECT_EQ(coins->totalCoinContainer.currentPreciseCoin, total + 1000);
  EXPECT_EQ(coins->inGameCoinContainer.currentPreciseCoin, inLevel) << "the total, not the in-level coins";
}

TEST_F(HotkeysRecipeTest, PAlsoDrivesTheBossPushBackWhenABossExists) {
  Load(0);
  // The classic boss's level piece, placed as a level places it.
  engine::GameObject* piece = engine::Templates::Instantiate("Piece_Boss_Classic", engine::Vector3(0, 0, 200), engine::Quaternion::identity());
  ASSERT_NE(piece, nullptr);
  const engine::SplineComputer* spline = piece->GetComponent<engine::SplineComputer>();
  // The piece may carry several of these components; each is placed over the whole spline, from 0
  // to its length.
  for (LevelPieceObjects* objects : piece->GetComponents<LevelPieceObjects>())
    objects->Place(*spline, 0.f, spline->CalculateLength(), piece->transform());
  engine.StepFrames(2);
  EnemyClassic* boss = EnemyClassic::bossInstance.get();
  ASSERT_NE(boss, nullptr);
  Press(KeyCode::P);
  EXPECT_TRUE(GridMerge::I()->isPassingArrowMerge) << "one press does both";
  EXPECT_LT(boss->speedMlp, 0.f) << "the boss is driven back";
}
#endif

}  // namespace
