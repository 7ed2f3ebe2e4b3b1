#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/AdManagerBase.h"
#include "game/loading/LoadingMaster.h"
#include "game/scenes/LoadingScene.h"
#include "game/ads/NoInternetBarrier.h"
#include "sdk/core/Brisvane.h"
#include "sdk/modules/SdkModules.h"
#include "support/LogCapture.h"

using namespace quiver;
using engine::GameObject;
using engine::SceneManager;

namespace {

// The first scene as the application builds it, over the SDK with all its modules: the SDK
// starts, the game scene follows once consent is stored, and the facade and the barrier stay.
class LoadingSceneTest : public ::testing::Test {
 protected:
  // PlayerPrefs gets only a raw pointer to this store, so the fixture keeps it alive past the
  // engine, which TearDown destroys first.
  std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
  std::unique_ptr<engine::Engine> engine;

  void SetUp() override {
    engine = std::make_unique<engine::Engine>();
    engine::PlayerPrefs::Use(store.get());
    // The SDK's state is static and outlives a test, so it is reset before each one and again
    // after it.
    brisvane::Brisvane::Reset();
    brisvane::Brisvane::ConfigureModules(brisvane::SdkModules());
    SceneManager::RegisterScene(0, "Loading", BuildLoadingScene);
    SceneManager::RegisterScene(1, "Game", [](engine::Scene&) { GameObject::Create("GameRoot"); });
  }
  void TearDown() override {
    brisvane::Brisvane::Reset();
    engine.reset();
  }
  static bool GameActive() { return SceneManager::GetActiveScene()->buildIndex() == 1; }
};

TEST_F(LoadingSceneTest, RecipeStartsTheSdkAndHandsOverToTheGameScene) {
  // Consent has to be stored before the loading scene starts; the other test leaves this out.
  engine::PlayerPrefs::SetInt("BrisvaneGDPR", 1);
  SceneManager::LoadScene(0);
  engine->StepFrames(1);
  ASSERT_TRUE(LoadingMaster::Instance);
  EXPECT_EQ(LoadingMaster::Instance->textMeshProUGUI->text(), "0%");
  engine::Ref<AdManagerBase> ads = AdManagerBase::Instance;
  ASSERT_TRUE(ads);

  // Starts at 1 for the frame already stepped. The limit of 1200 frames, 20 seconds at 60 a
  // second, ends the loop if the hand-over never comes.
  int frames = 1;
  while (!GameActive() && frames < 20 * 60) {
    engine->StepFrames(1);
    ++frames;
  }
  ASSERT_TRUE(GameActive());
  EXPECT_GE(frames, 3 * 60) << "the loading screen stays at least 3 seconds";
  EXPECT_TRUE(brisvane::Brisvane::IsInitialized());
  EXPECT_TRUE(ads) << "the facade is kept across the load";
  EXPECT_TRUE(engine::Object::FindObjectOfType<NoInternetBarrier>());
  EXPECT_FALSE(LoadingMaster::Instance);

  // The facade reaches the started SDK: the banner on the second level load, a loaded rewarded.
  testing_support::LogCapture log;
  ads->LevelLoaded(2);
  ads->LevelLoaded(2);
  engine->StepFrames(2);
  EXPECT_TRUE(log.Contains("Displaying Banner"));
  EXPECT_TRUE(ads->CheckRewardedAdLoaded("Win Rewarded"));
}

TEST_F(LoadingSceneTest, WithoutConsentTheGameSceneNeverStarts) {
  SceneManager::LoadScene(0);
  // Ten seconds, well over the three-second minimum, so that the missing consent and not the
  // minimum stay is what holds the scene back.
  engine->StepFrames(10 * 60);
  EXPECT_FALSE(GameActive());
  ASSERT_TRUE(LoadingMaster::Instance);
  EXPECT_EQ(LoadingMaster::Instance->textMeshProUGUI->text(), "89%");
}

}  // namespace
