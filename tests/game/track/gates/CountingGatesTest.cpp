/*
 * Checks track objects that count, pay or switch their look: money gates, the fire-rate sphere,
 * the enemy-group gate and distance-based detail levels. The fixture supplies a coin balance, a
 * line-up that records fire rates and a level whose player stands at the origin, so an object's z
 * is its distance. Tests set fields before the first frame, then call hits, deaths and collection
 * directly and read the balance or the rates. Several of them collect or report twice to prove
 * that the effect happens once.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineFollower.h"
#include "game/enemies/EnemyGroup.h"
#include "game/economy/CurrencyManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScript.h"
#include "game/runner/BulletInMagazine.h"
#include "game/track/FogLODApplier.h"
#include "game/track/GateMoney.h"
#include "game/track/LODPowerUp.h"
#include "game/track/PowerUpController.h"
#include "game/track/PowerUpHitFireRateSphere.h"
#include "game/track/PowerupHitMoneyGate.h"
#include "game/track/TrackServices.h"
#include "tests/game/track/powerups/FakeLineUp.h"

namespace quiver {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// A level object with a player at the origin, so gates can measure the player's distance.
class CountingGatesTest : public ::testing::Test {
 protected:
  // The engine comes first because the coins and player initialisers below it already create scene
  // objects, before SetUp runs.
  engine::Engine engine;
  testing_track::FakeLineUp lineUp;
  CurrencyManager* coins = GameObject::Create("coins")->AddComponent<CurrencyManager>();
  LevelScript* level = nullptr;
  GameObject* player = GameObject::Create("player");
  std::shared_ptr<BulletInMagazine> arrow = std::make_shared<BulletInMagazine>(1, BulletTags::None);

  void SetUp() override {
    TrackServices::ResetVariables();
    auto* manager = GameObject::Create("levels")->AddComponent<LevelManager>();
    GameObject* levelObject = GameObject::Create("level");
    // The level stays inactive because the tests use it only as the holder of the player
    // references.
    levelObject->SetActive(false);
    level = levelObject->AddComponent<LevelScript>();
    level->Player = Ref<engine::Transform>(player->transform());
    level->PlayerLookTarget = Ref<engine::Transform>(player->transform());
    manager->CurrentLevel = Ref<LevelScript>(level);
  }
};

// A count of 40 adds 40, and -30 takes 30 from 100 but only 10 from 10, so the balance stops at 0.
// A start of 0 ends up paying 20, taking 5 to 25.
TEST_F(CountingGatesTest, AMoneyGatePaysItsCountAndANegativeOneTakesOnlyWhatTheLevelPaid) {
  struct Case {
    int start;
    int coinsBefore;
    int coinsAfter;
  };
  for (const Case c : {Case{40, 0, 40}, Case{-30, 100, 70}, Case{-30, 10, 0}, Case{0, 5, 25}}) {
    // The balance is shared by all cases, so each one sets its own starting value.
    coins->inGameCoinContainer.currentPreciseCoin = c.coinsBefore;
    auto* gate = GameObject::Create("money")->AddComponent<PowerupHitMoneyGate>();
    gate->randomStartCount = false;
    gate->startCount = c.start;
    gate->canBeAffected = true;
    engine.StepFrames(1);
    gate->GetCollected();
    // The second collection must do nothing; paid twice, the first case would end at 80.
    gate->GetCollected();
    EXPECT_EQ(coins->inGameCoinContainer.currentPreciseCoin, c.coinsAfter) << "start " << c.start;
    EXPECT_EQ(lineUp.fireRates, (std::vector<float>{0.5f, 0.5f})) << "a money gate changes no bow";
  }
}

// The sphere starts to move between 4.5 and 4 units from the player. Each bow then gains 0.01 per
// count on top of its 0.5.
TEST_F(CountingGatesTest, TheSphereCountsByDamageFliesInOnceNearAndPaysOnce) {
  auto* sphere = GameObject::Create("sphere")->AddComponent<PowerUpHitFireRateSphere>();
  sphere->randomStartCount = false;
  sphere->startCount = 10;
  sphere->transform()->SetPosition(Vector3(0, 0, 4.5f));
  engine.StepFrames(2);
  auto big = std::make_shared<BulletInMagazine>(5, BulletTags::None);
  // The damage is read from the arrow instead of written as a number, so the expected counts
  // follow the arrow's own rule.
  const int damage = big->GetIntDamage();
  EXPECT_FALSE(sphere->Hit(big, Vector3(), Vector3()));
  EXPECT_EQ(sphere->CurrentCount, 10 + damage) << "the arrow's damage, activator or not";
  EXPECT_FALSE(sphere->goingToPlayer) << "4.5 ahead does not move";
  sphere->transform()->SetPosition(Vector3(0, 0, 4.f));
  engine.StepFrames(2);
  ASSERT_TRUE(sphere->goingToPlayer);
  sphere->Hit(big, Vector3(), Vector3());
  EXPECT_EQ(sphere->CurrentCount, 10 + damage) << "hits during the flight are ignored";
  // The sphere destroys itself on arrival, so only this reference may be tested after the flight.
  Ref<PowerUpHitFireRateSphere> alive(sphere);
  engine.Simulate(1.5f);
  EXPECT_FALSE(alive);
  for (float rate : lineUp.fireRates) EXPECT_NEAR(rate, 0.5f + 0.01f * static_cast<float>(10 + damage), 1e-5f) << "paid once";
}

// Deaths are reported by invoking onAllDead by hand. The gate has to remember which group
// reported: a plain counter would reach two after the repeated report from a and turn green too
// early.
TEST_F(CountingGatesTest, GateMoneyTurnsGreenOnlyAfterEveryGroupDiedAndPaysOnce) {
  GameObject* greenLook = GameObject::Create("green");
  GameObject* redLook = GameObject::Create("red");
  auto* a = GameObject::Create("a")->AddComponent<EnemyGroup>();
  auto* b = GameObject::Create("b")->AddComponent<EnemyGroup>();
  GameObject* gateObject = GameObject::Create("gate");
  gateObject->SetActive(false);
  auto* gate = gateObject->AddComponent<GateMoney>();
  gate->groups = {Ref<EnemyGroup>(a), Ref<EnemyGroup>(b)};
  gate->greenObjs = {Ref<GameObject>(greenLook)};
  gate->redObjs = {Ref<GameObject>(redLook)};
  // Groups and looks are set before activation, so the gate can subscribe and choose its first
  // look with everything in place.
  gateObject->SetActive(true);
  EXPECT_FALSE(greenLook->activeSelf());
  a->onAllDead.Invoke(a);
  a->onAllDead.Invoke(a);
  EXPECT_FALSE(greenLook->activeSelf()) << "one group of two, reported twice";
  b->onAllDead.Invoke(b);
  EXPECT_TRUE(greenLook->activeSelf());
  EXPECT_FALSE(redLook->activeSelf());
  gate->GetCollected();
  gate->GetCollected();
  EXPECT_EQ(coins->inGameCoinContainer.currentPreciseCoin, 100);
}

// The bands end at 10, 30 and 60. Distance 25 is past the first and inside the second, so index 1
// shows. At 70 no band fits and index 1 stays.
TEST_F(CountingGatesTest, DetailLevelsFollowTheDistanceBandsAndStopOnAGroupDeath) {
  auto* lod = GameObject::Create("lod")->AddComponent<LODPowerUp>();
  std::vector<GameObject*> objs;
  for (float max : {10.f, 30.f, 60.f}) {
    objs.push_back(GameObject::Create("level", lod->transform()));
    lod->lodLevels.push_back({max, Ref<GameObject>(objs.back())});
  }
  lod->transform()->SetPosition(Vector3(0, 0, 25));
  engine.StepFrames(4);
  EXPECT_EQ(lod->currentLevelIndex, 1);
  EXPECT_TRUE(objs[1]->activeSelf());
  EXPECT_FALSE(objs[2]->activeSelf());
  lod->transform()->SetPosition(Vector3(0, 0, 70));
  engine.StepFrames(4);
  EXPECT_EQ(lod->currentLevelIndex, 1) << "past every band keeps what it showed";
  lod->OnAllDead(nullptr);
  EXPECT_EQ(lod->currentLevelIndex, 1);
  // Distance 5 belongs to index 0, so an index still at 1 proves that switching has stopped.
  lod->transform()->SetPosition(Vector3(0, 0, 5));
  engine.StepFrames(4);
  EXPECT_EQ(lod->currentLevelIndex, 1) << "a watched group's death stops the switching";
}

// The switch is off before the detail component is added. No frame runs before the check, so the
// component has to turn itself off while it is being added.
TEST_F(CountingGatesTest, WithTheFogAndDetailSwitchOffDetailLevelsStayOff) {
  GameObject::Create("fog")->AddComponent<FogLODApplier>()->active = false;
  GameObject* levelObject = GameObject::Create("lod");
  auto* lod = levelObject->AddComponent<LODPowerUp>();
  EXPECT_FALSE(lod->enabled());
}

}  // namespace
}  // namespace quiver
