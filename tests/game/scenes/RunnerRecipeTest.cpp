/*
 * Loads the game scene as scene 1 for each test, then drives it by simulated time, scripted finger
 * input and direct calls, and reads the outcome from the scene's singletons and components. The
 * tests of the run itself go through HandOver first, which moves the game from the merge phase to
 * the Runner state with a filled magazine and an equipped bow. Objects such as the level end, the
 * climax sign or a wave are instantiated from named templates, so the scene has to be loaded
 * before a test asks for them. Loops that wait for an event have a tick limit, and the check after
 * them tells whether it came.
 */
#include <gtest/gtest.h>

#include <memory>
#include <algorithm>

#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider.h"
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
#include "game/runner/PetActivatorTrigger.h"
#include "game/runner/PetFireBehaviour.h"
#include "game/runner/PetFollower.h"
#include "game/runner/PetManager.h"
#include "game/runner/PetProjectileBehaviour.h"
#include "game/runner/PlayerGun.h"
#include "game/runner/PlayerHealthController.h"
#include "game/runner/PlayerMovementController.h"
#include "game/runner/PlayerShooter.h"
#include "game/scenes/GameScene.h"
#include "game/common/IHittable.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyGroup.h"
#include "game/runner/LevelEndMiddleGroup.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace quiver;

namespace {

// The game scene with the shipped content, driven from the hand-over to the level end.
class RunnerRecipeTest : public testing_support::EngineFixture {
 protected:

  void SetUp() override {
    // At this size the finger position (500, 800) used by the tests is the exact centre of the
    // screen.
    Screen::SetResolution(1000, 1600);
    SceneManager::RegisterScene(1, "Game", BuildGameScene);
    SceneManager::LoadScene(1);
    engine.StepFrames(5);
  }
  // The hand-over: the magazine filled, the pool built, the merge bow equipped, the run started.
  PlayerGun* HandOver() {
    engine.Simulate(0.5);  // the level is built and the merge phase has begun
    MagazineController* magazine = MagazineController::I();
    // Four bullets go in: one of tier 0, two of tier 1 and one of tier 2.
    for (int tier : {0, 1, 2, 1}) magazine->AddNewBullet(std::make_shared<BulletInMagazine>(tier, BulletTags::None));
    ObjectPoolerBullet::I()->Initialize({2, 2, 1});
    GameObject* bow = Templates::Instantiate(MergeGunController::I()->mergeGuns.front().bowTemplate, nullptr);
    auto* gun = bow->GetComponent<PlayerGun>();
    GameStates::I()->SetState(GameState::Runner);
    // The bow is equipped with a delay of 0.1, so the 0.5 s simulated below must pass before a
    // caller can rely on the returned gun.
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
  // Asserted rather than expected, because the checks below read through this pointer.
  ASSERT_TRUE(MergeGunController::I());
  EXPECT_GE(MergeGunController::I()->mergeGuns.size(), 2u);
  for (const char* name : {"RunnerCoin", "RunnerGift", "RunnerCoinPickup", "RunnerBowPickup", "RunnerPetPickup",
                           "RunnerBonusChest", "RunnerLevelEnd", "RunnerClimaxSign", "RunnerArrow", "RunnerPetActivator",
                           "RunnerPetProjectile"})
    EXPECT_TRUE(Templates::Has(name)) << name;
  // HandOver instantiates only the first bow's template; this covers the others, and a missing one
  // is reported by its name.
  for (const auto& bow : MergeGunController::I()->mergeGuns) EXPECT_TRUE(Templates::Has(bow.bowTemplate)) << bow.bowTemplate;
}

TEST_F(RunnerRecipeTest, AHeldFingerLoosesFansOfTheMagazineAndTheChestWinsTheLevel) {
  HandOver();
  MultipleShootController::I()->SetArrowCount(3);
  InputScript::PressFinger(Vector2(500.f, 800.f));
  size_t inFlight = 0;
  // The count is sampled after each tick and only its peak is kept, because arrows that have done
  // their damage drop out of it again.
  for (int i = 0; i < 180; ++i) {
    engine.Tick();
    size_t now = 0;
    for (BulletInGame* arrow : Object::FindObjectsOfType<BulletInGame>())
      if (arrow->didShoot && !arrow->didDamage) ++now;
    inFlight = std::max(inFlight, now);
  }
  // Four is the number of bullets HandOver puts into the magazine.
  EXPECT_GE(MagazineController::I()->shotCount, 4);
  EXPECT_GE(inFlight, 3u) << "fans of three in the air";

  // A bigger line-up mid-run.
  GunChanger::I()->MultipleGuns(3, -1, GunChanger::SpawnType::Upgrade);
  engine.Simulate(2.0);
  EXPECT_EQ(GunChanger::I()->guns.size(), 3u);
  InputScript::ReleaseFinger();

  GameObject* end = Templates::Instantiate("RunnerLevelEnd", Vector3(0, 0, 30), Quaternion::identity(), nullptr);
  // The level end gets one tick before its chest is looked up and triggered.
  engine.Tick();
  auto* chest = end->GetComponentInChildren<LevelEndTreasure>();
  ASSERT_TRUE(chest);
  // Two triggers follow each other with no frame between them, and the level must stand at Win 1.5
  // s later.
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
  // The sign is put half of firstDist before its end point, so its progress is 0.5 and 8 - 3.5 =
  // 4.5 is floored to 4. firstDist is read after StartFollow, and only z is changed.
  p.z = sign->endPoint->position().z - sign->firstDist * 0.5f;
  signObj->transform()->SetPosition(p);
  sign->isTriggered = false;
  // Taken before the crowd is hit, so the loop below can tell when the volley has raised the shot
  // count.
  const int shots = MagazineController::I()->shotCount;
  sign->HitPeople();
  EXPECT_EQ(sign->currentMultiplier, 4);
  EXPECT_FALSE(gun->canShoot) << "the volley holds the regular shots";
  size_t most = 0;
  // Stops at the first change of the shot count or after 240 ticks. The sack's arrows are sampled
  // on the way, and the peak has to be 1 x 4.
  for (int i = 0; i < 240 && MagazineController::I()->shotCount == shots; ++i) {
    engine.Tick();
    most = std::max(most, gun->sack->spawnedBullets.size());
  }
  EXPECT_EQ(most, 4u) << "one arrow a shot times four";
  EXPECT_TRUE(sign->isJumped);
  // The default of 0 makes this hold also when the key has not been written at all.
  EXPECT_EQ(PlayerPrefs::GetInt(FollowerClimaxNumerator::CompletedClimaxCountKey, 0), 0)
      << "touching the crowd completes no climax";
  sign->OnEndFollowing(0.f);  // the end point after the crowd: ignored
  engine.Simulate(3.0);
  EXPECT_TRUE(gun->canShoot) << "a second end leaves the bow shooting";
}

// Counts what reaches it; the contract a pet's shot answers to.
class Dummy : public Behaviour, public IHittable {
 public:
  int hits = 0;
  // The increment comes first, so the first call already compares 1 > 0 and reports a successful
  // hit.
  bool Hit(std::shared_ptr<BulletInMagazine>, Vector3, Vector3) override { return ++hits > 0; }
};

TEST_F(RunnerRecipeTest, ThePetPickupOfTheFirstLevelBringsAPetThatTrailsThePlayerAndShoots) {
  engine.Simulate(0.5);  // the level is built
  std::vector<PetActivatorTrigger*> pads = Object::FindObjectsOfType<PetActivatorTrigger>();
  // Exactly one pad is asserted because the checks after the pickup read pads.front().
  ASSERT_EQ(pads.size(), 1u) << "the first level's straight carries the pet pickup";
  PetManager* pets = PetManager::Instance.get();
  ASSERT_TRUE(pets);
  EXPECT_FALSE(pets->petObject->activeSelf()) << "hidden until picked up";
  HandOver();
  Transform* player = PlayerMovementController::I()->transform();
  // No finger is pressed here: the run started by HandOver has to carry the player to the pad
  // within 900 ticks.
  for (int i = 0; i < 900 && !pets->petActivated; ++i) engine.Tick();
  ASSERT_TRUE(pets->petActivated) << "the run reached the pickup";
  EXPECT_TRUE(pads.front()->used);
  EXPECT_FALSE(pads.front()->petModel->activeSelf());

  // The pet left the player and keeps its place beside it as the run goes on.
  engine.Simulate(1.0);
  Transform* pet = pets->petObject->transform();
  // Without a parent the pet can't be carried along by the player's transform, so the distance
  // check below tests the following itself.
  EXPECT_EQ(pet->parent(), nullptr);
  auto* follower = pet->GetComponent<PetFollower>();
  ASSERT_TRUE(follower);
  EXPECT_EQ(follower->followTarget.get(), player);
  // Half a unit of tolerance leaves room for the pet to lag behind a moving player.
  EXPECT_LT(Vector3::Distance(pet->position(), player->position() + follower->followOffset), 0.5f);

  // It shoots while the finger is down.
  auto* fire = pet->GetComponent<PetFireBehaviour>();
  // Shots fired before the finger went down are subtracted, so only those of the next 2.5 s count.
  const int before = fire->shots;
  InputScript::PressFinger(Vector2(500.f, 800.f));
  engine.Simulate(2.5);
  InputScript::ReleaseFinger();
  EXPECT_GE(fire->shots - before, 2);
}

TEST_F(RunnerRecipeTest, APermanentPetComesWithTheLevelAndItsPickupsAreGone) {
  PlayerPrefs::SetInt(PetManager::PermanentPetDataName, 1);
  // SetUp has already loaded the scene without the preference, so it is loaded a second time for
  // the preference to count.
  SceneManager::LoadScene(1);
  engine.StepFrames(5);
  engine.Simulate(0.5);
  EXPECT_TRUE(Object::FindObjectsOfType<PetActivatorTrigger>().empty());
  ASSERT_TRUE(PetManager::Instance);
  EXPECT_TRUE(PetManager::Instance->petActivated);
  EXPECT_TRUE(PetManager::Instance->petObject->activeSelf());
}

TEST_F(RunnerRecipeTest, APetProjectileHitsOnceIsSpentAndOtherwiseRunsOutOfLife) {
  GameObject* targetObj = GameObject::Create("dummy");
  // The target shares x = 50 and y = 1 with the projectile's start, so a shot along z runs
  // straight into its box.
  targetObj->transform()->SetPosition(Vector3(50, 1, 6));
  targetObj->AddComponent<BoxCollider>()->SetSize(Vector3(2, 2, 1));
  auto* target = targetObj->AddComponent<Dummy>();
  GameObject* shot = Templates::Instantiate("RunnerPetProjectile", Vector3(50, 1, 0), Quaternion::identity(), nullptr);
  auto* projectile = shot->GetComponent<PetProjectileBehaviour>();
  ASSERT_TRUE(projectile);
  projectile->Shoot(Vector3(0, 0, 10));
  engine.Simulate(1.0);
  EXPECT_EQ(target->hits, 1);
  EXPECT_TRUE(projectile->didDamage);
  EXPECT_FALSE(shot->activeSelf());

  // Shot again into nothing: it goes after its lifetime.
  shot->transform()->SetPosition(Vector3(80, 1, 0));
  // The same object is reused: Shoot has to clear didDamage and make the spent projectile active
  // again. At x = 80 it flies 30 units beside the target, whose count must stay at 1.
  projectile->Shoot(Vector3(0, 0, 10));
  EXPECT_FALSE(projectile->didDamage);
  // The two waits bracket the lifetime: still active after 2.8 s, gone after 2.8 + 0.4 = 3.2 s.
  engine.Simulate(2.8);
  EXPECT_TRUE(shot->activeSelf());
  engine.Simulate(0.4);
  EXPECT_FALSE(shot->activeSelf());
  EXPECT_EQ(target->hits, 1);
}

TEST_F(RunnerRecipeTest, AMiddleWaveOfContentsGroupsLetsThePlayerRunOnOnceItIsDead) {
  HandOver();
  Transform* player = PlayerMovementController::I()->transform();
  GameObject* waveObj = Templates::Instantiate("RunnerMiddleWave", player->position() + Vector3(0, 0, 12),
                                               Quaternion::identity(), nullptr);
  auto* wave = waveObj->GetComponent<LevelEndMiddleGroup>();
  ASSERT_TRUE(wave);
  ASSERT_FALSE(wave->groups.empty());
  auto* group = dynamic_cast<EnemyGroup*>(wave->groups.front().get());
  ASSERT_TRUE(group) << "content's group template";
  engine.Tick();
  // The group is set up and activated by hand, in this order, and given three frames before its
  // living enemies are read.
  group->Init();
  group->Activate();
  engine.StepFrames(3);
  ASSERT_FALSE(group->aliveEnemies.empty());
  // Starting from a standstill, a non-zero speed at the end must have been set after this line.
  PlayerMovementController::I()->targetSpeed = 0.f;  // held at the wave

  auto bullet = std::make_shared<BulletInMagazine>(2, BulletTags::None);
  for (int round = 0; round < 200 && !group->AllEnemiesDead(); ++round) {
    // Loops over a copy, because a killing hit may change aliveEnemies and would then invalidate
    // the iteration. An entry can also be gone or dead by its turn, hence both checks before the
    // hit.
    for (const Ref<EnemyBase>& enemy : std::vector<Ref<EnemyBase>>(group->aliveEnemies))
      if (enemy && !enemy->IsDead()) enemy->Hit(bullet, enemy->transform()->position(), Vector3::back());
    engine.Tick();
  }
  ASSERT_TRUE(group->AllEnemiesDead());
  // Gives the wave a few frames to notice that its group is dead and to release the player.
  engine.StepFrames(3);
  EXPECT_FLOAT_EQ(PlayerMovementController::I()->targetSpeed, wave->targetSpeed);
}

}  // namespace
