#include <gtest/gtest.h>

#include <memory>
#include <algorithm>

#include "engine/input/InputScript.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "game/common/GameStates.h"
#include "game/merge/MergeGunController.h"
#include "game/runner/BowSack.h"
#include "game/runner/BulletInGame.h"
#include "game/runner/FollowerClimaxNumerator.h"
#include "game/runner/GunChanger.h"
#include "game/runner/LevelEndTreasure.h"
#include "game/runner/MagazineController.h"
#include "game/runner/MultipleShootController.h"
#include "game/runner/ObjectPoolerBullet.h"
#include "game/runner/PlayerGun.h"
#include "game/runner/PlayerHealthController.h"
#include "game/runner/PlayerMovementController.h"
#include "game/runner/PlayerShooter.h"
#include "game/scenes/GameScene.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace quiver;

namespace {

// The game scene with the shipped content, driven from the hand-over to the level end.
class RunnerRecipeTest : public testing_support::EngineFixture {
 protected:

  void SetUp() override {
    Screen::SetResolution(1000, 1600);
    SceneManager::RegisterScene(1, "Game", BuildGameScene);
    SceneManager::LoadScene(1);
    engine.StepFrames(5);
  }
  // The hand-over: the magazine filled, the pool built, the merge bow equipped, the run started.
  PlayerGun* HandOver() {
    engine.Simulate(0.5);  // the level is built and the merge phase has begun
    MagazineController* magazine = MagazineController::I();
    for (int tier : {0, 1, 2, 1}) magazine->AddNewBullet(std::make_shared<BulletInMagazine>(tier, BulletTags::None));
    ObjectPoolerBullet::I()->Initialize({2, 2, 1});
    GameObject* bow = Templates::Instantiate(MergeGunController::I()->mergeGuns.front().bowTemplate, nullptr);
    auto* gun = bow->GetComponent<PlayerGun>();
    GameStates::I()->SetState(GameState::Runner);
    GunChanger::I()->EquipWithDelay(gun, false, 0.1f);
    PlayerMovementController::I()->StartFollowLevelStart();
    engine.Simulate(0.5);
    return gun;
  }
};

TEST_F(RunnerRecipeTest, TheSceneHoldsTheRunAndItsTemplates) {
  EXPECT_TRUE(PlayerShooter::I());
  EXPECT_TRUE(GunChanger::I());
  EXPECT_TRUE(PlayerHealthController::I());
  EXPECT_TRUE(MagazineController::I());
  EXPECT_TRUE(ObjectPoolerBullet::I());
  ASSERT_TRUE(MergeGunController::I());
  EXPECT_GE(MergeGunController::I()->mergeGuns.size(), 2u);
  for (const char* name : {"RunnerCoin", "RunnerGift", "RunnerCoinPickup", "RunnerBowPickup", "RunnerPetPickup",
                           "RunnerBonusChest", "RunnerLevelEnd", "RunnerClimaxSign", "RunnerArrow"})
    EXPECT_TRUE(Templates::Has(name)) << name;
  for (const auto& bow : MergeGunController::I()->mergeGuns) EXPECT_TRUE(Templates::Has(bow.bowTemplate)) << bow.bowTemplate;
}

TEST_F(RunnerRecipeTest, AHeldFingerLoosesFansOfTheMagazineAndTheChestWinsTheLevel) {
  HandOver();
  MultipleShootController::I()->SetArrowCount(3);
  InputScript::PressFinger(Vector2(500.f, 800.f));
  size_t inFlight = 0;
  for (int i = 0; i < 180; ++i) {
    engine.Tick();
    size_t now = 0;
    for (BulletInGame* arrow : Object::FindObjectsOfType<BulletInGame>())
      if (arrow->didShoot && !arrow->didDamage) ++now;
    inFlight = std::max(inFlight, now);
  }
  EXPECT_GE(MagazineController::I()->shotCount, 4);
  EXPECT_GE(inFlight, 3u) << "fans of three in the air";

  // A bigger line-up mid-run.
  GunChanger::I()->MultipleGuns(3, -1, GunChanger::SpawnType::Upgrade);
  engine.Simulate(2.0);
  EXPECT_EQ(GunChanger::I()->guns.size(), 3u);
  InputScript::ReleaseFinger();

  GameObject* end = Templates::Instantiate("RunnerLevelEnd", Vector3(0, 0, 30), Quaternion::identity(), nullptr);
  engine.Tick();
  auto* chest = end->GetComponentInChildren<LevelEndTreasure>();
  ASSERT_TRUE(chest);
  chest->TriggerExternal();
  chest->TriggerExternal();
  engine.Simulate(1.5);
  EXPECT_EQ(GameStates::Current(), GameState::Win);
}

TEST_F(RunnerRecipeTest, TheClimaxSignCountsUpJumpsOnTheBowAndMultipliesOneVolley) {
  PlayerGun* gun = HandOver();
  GameObject* signObj = Templates::Instantiate("RunnerClimaxSign", Vector3(0, 0, 5), Quaternion::identity(), nullptr);
  engine.Tick();
  auto* sign = signObj->GetComponent<FollowerClimaxNumerator>();
  ASSERT_TRUE(sign);
  Transform* player = PlayerMovementController::I()->transform();
  sign->StartFollow(player);
  // Half way the crowd is touched: floor(8 - 7 x 0.5) = 4.
  Vector3 p = signObj->transform()->position();
  p.z = sign->endPoint->position().z - sign->firstDist * 0.5f;
  signObj->transform()->SetPosition(p);
  sign->isTriggered = false;
  const int shots = MagazineController::I()->shotCount;
  sign->HitPeople();
  EXPECT_EQ(sign->currentMultiplier, 4);
  EXPECT_FALSE(gun->canShoot) << "the volley holds the regular shots";
  size_t most = 0;
  for (int i = 0; i < 240 && MagazineController::I()->shotCount == shots; ++i) {
    engine.Tick();
    most = std::max(most, gun->sack->spawnedBullets.size());
  }
  EXPECT_EQ(most, 4u) << "one arrow a shot times four";
  EXPECT_TRUE(sign->isJumped);
  EXPECT_EQ(PlayerPrefs::GetInt(FollowerClimaxNumerator::CompletedClimaxCountKey, 0), 0)
      << "touching the crowd completes no climax";
  sign->OnEndFollowing(0.f);  // the end point after the crowd: ignored
  engine.Simulate(3.0);
  EXPECT_TRUE(gun->canShoot) << "a second end leaves the bow shooting";
}

}  // namespace
