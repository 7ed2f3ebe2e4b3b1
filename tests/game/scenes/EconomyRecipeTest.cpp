/*
 * Seeds a token count in the store, builds the game scene, adds and spends tokens, then loads the
 * scene again and expects the changed count to come back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/economy/SkipItManager.h"
#include "game/scenes/GameScene.h"
#include "support/EngineFixture.h"

using namespace quiver;
using engine::SceneManager;

namespace {

// The game scene holds the token count, reads it from the store and keeps it across a reload.
using EconomyRecipeTest = testing_support::EngineFixture;

TEST_F(EconomyRecipeTest, TheGameSceneKeepsTheStoredTokenCountAcrossAReload) {
  engine::PlayerPrefs::SetInt("CurrentPrecise_skipItCount", 2);
  {
    SceneManager::RegisterScene(1, "Game", BuildGameScene);
    SceneManager::LoadScene(1);
    engine.StepFrames(5);
    ASSERT_TRUE(SkipItManager::Instance);
    EXPECT_EQ(SkipItManager::Instance->GetCurrentSkipIt(), 2);
    SkipItManager::Instance->AddSkipIt(5);
    EXPECT_TRUE(SkipItManager::Instance->SpendSkipIt(1));
    SceneManager::LoadScene(1);
    engine.StepFrames(5);
    // Looked up again through Instance after the reload, since the first scene's manager may be
    // gone.
    ASSERT_TRUE(SkipItManager::Instance);
    // 2 stored + 5 added - 1 spent = 6.
    EXPECT_EQ(SkipItManager::Instance->GetCurrentSkipIt(), 6);
  }
}

}  // namespace
