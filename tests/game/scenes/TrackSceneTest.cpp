#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScript.h"
#include "game/scenes/GameScene.h"
#include "game/track/FireRateDuo.h"
#include "game/track/GateActivator.h"
#include "game/track/PowerUpController.h"
#include "game/track/PowerUpDuo.h"
#include "game/track/PowerUpGateRandomizer.h"
#include "game/track/PowerUpHitFireRateGate.h"
#include "game/track/PowerUpHitFireRateSphere.h"
#include "game/track/PowerUpLineUp.h"
#include "game/track/ProgressedPowerupDoorHolder.h"
#include "game/track/ProgressivePowerupDartboard.h"
#include "support/EngineFixture.h"

using namespace quiver;
using engine::GameObject;
using engine::SceneManager;

namespace {

// The game scene as the application builds it, from the shipped content.
class TrackSceneTest : public testing_support::EngineFixture {
 protected:

  void SetUp() override {
    SceneManager::RegisterScene(1, "Game", BuildGameScene);
  }

  LevelScript* Level(int index) {
    engine::PlayerPrefs::SetInt("LevelCount", index);
    SceneManager::LoadScene(1);
    engine.StepFrames(60);
    LevelManager* manager = LevelManager::I();
    return manager ? manager->CurrentLevel.get() : nullptr;
  }
  template <class T>
  static std::vector<T*> Under(LevelScript* level) {
    return level->levelParent->gameObject()->GetComponentsInChildren<T>(true);
  }
};

TEST_F(TrackSceneTest, TheFirstLevelHoldsItsGatesFromTheCatalogueAlongTheTrack) {
  LevelScript* level = Level(0);  // Straight, Gates, level end
  ASSERT_NE(level, nullptr);
  ASSERT_NE(PowerUpController::I(), nullptr);
  EXPECT_FALSE(PowerUpController::I()->powerUpSteps.empty()) << "the catalogue comes from content";
  EXPECT_NE(PowerUpLineUp::Current, nullptr) << "power-ups reach the real line-up";
  EXPECT_EQ(Under<FireRateDuo>(level).size(), 1u);
  EXPECT_EQ(Under<PowerUpHitFireRateSphere>(level).size(), 1u);
  std::vector<PowerUpDuo*> pairs = Under<PowerUpDuo>(level);
  ASSERT_EQ(pairs.size(), 2u);
  for (PowerUpDuo* pair : pairs) {
    ASSERT_TRUE(pair->gate1 && pair->gate2);
    auto* slot = pair->gate1->GetComponent<PowerUpGateRandomizer>();
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->drawn());
    EXPECT_TRUE(slot->created) << "the slot holds a catalogue gate";
    EXPECT_NE(pair->gate2->GetComponent<PowerUpHitFireRateGate>(), nullptr);
  }
  // Straight starts after the 20 m start piece: its fire-rate pair stands 15 m in.
  EXPECT_NEAR(Under<FireRateDuo>(level)[0]->transform()->position().z, 35.f, 0.05f);
  engine::Transform* player = level->Player.get();
  ASSERT_NE(player, nullptr);
  EXPECT_NE(player->gameObject()->GetComponentInChildren<GateActivator>(true), nullptr);
}

TEST_F(TrackSceneTest, ADartboardLevelHasItsBoardsAndADoorStationAhead) {
  LevelScript* level = nullptr;
  for (int index = 0; index < 12 && !level; ++index) {
    LevelScript* candidate = Level(index);
    ASSERT_NE(candidate, nullptr);
    const auto& pieces = candidate->levelData;
    if (std::find(pieces.begin(), pieces.end(), "Piece_Dartboard") != pieces.end()) level = candidate;
  }
  ASSERT_NE(level, nullptr) << "some level of the matrix holds the dartboard piece";
  std::vector<ProgressivePowerupDartboard*> boards = Under<ProgressivePowerupDartboard>(level);
  EXPECT_EQ(boards.size(), 5u) << "two boards and a stack of three";
  ASSERT_TRUE(ProgressedPowerupDoorHolder::Instance);
  for (ProgressivePowerupDartboard* board : boards)
    EXPECT_EQ(board->progressedPowerupDoorHolder.get(), ProgressedPowerupDoorHolder::Instance.get());
}

}  // namespace
