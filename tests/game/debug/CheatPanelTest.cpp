/*
 * Exercises a debug panel against real currency, token and level services, with the engine fixture
 * supplying the scene. SetUp gives each service its own object and creates the panel last. The
 * first test sends gifts through the panel, reads the results from the stored preferences or the
 * owning service, and then wipes them; the second checks which objects the panel shows and hides.
 */
#include <gtest/gtest.h>

#include "core/base/UtilityRoutines.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "game/debug/CheatPanel.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/SkipItManager.h"
#include "game/levels/LevelManager.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace quiver;

namespace {

class CheatPanelTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    GameObject::Create("UtilityRoutines")->AddComponent<UtilityRoutines>();
    currency = GameObject::Create("CurrencyManager")->AddComponent<CurrencyManager>();
    tokens = GameObject::Create("SkipItManager")->AddComponent<SkipItManager>();
    levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    panel = GameObject::Create("CheatPanel")->AddComponent<CheatPanel>();
  }
  CurrencyManager* currency = nullptr;
  SkipItManager* tokens = nullptr;
  LevelManager* levels = nullptr;
  CheatPanel* panel = nullptr;
};

TEST_F(CheatPanelTest, GiftsGoThroughTheirServicesAndTheResetClearsEveryStoredValue) {
  panel->GiveMoney();
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentPrecise_totalCoin"), 1000);
  panel->GiveSkipIt();
  EXPECT_EQ(tokens->GetCurrentSkipIt(), 5);
  levels->IncreaseLevelCount();
  PlayerPrefs::SetInt("made_review", 1);
  panel->ResetPreferences();
  // HasKey separates a deleted entry from one rewritten as zero, which reading the value could not
  // do.
  for (const char* key : {"made_review", "LevelCount", "CurrentPrecise_totalCoin", "CurrentPrecise_skipItCount"})
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(CheatPanelTest, DebugPanelTogglesAndCloseHidesTheCheats) {
  // The new object starts active, so the first toggle hides it and the second brings it back.
  GameObject* debug = GameObject::Create("Debug");
  panel->debugPanel = Ref<GameObject>(debug);
  panel->ToggleDebugPanel();
  EXPECT_FALSE(debug->activeSelf());
  panel->ToggleDebugPanel();
  EXPECT_TRUE(debug->activeSelf());
  panel->Close();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

}  // namespace
