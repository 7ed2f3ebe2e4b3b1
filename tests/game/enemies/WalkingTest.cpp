/*
 * Checks how enemies walk, turn, get pushed back and stop, and how the end of a level or being
 * passed by the player ends their walk. Enemies usually stand at positive z and come towards the
 * player along -z, so a positive z velocity means moving away. The plain enemy covers the shared
 * rules; EnemyClassic scales its walk with speedMlp, which turns negative for a push-back, rests
 * at 0 and climbs back to 1. A tick after creation lets an enemy start before a test drives it.
 */
#include <gtest/gtest.h>

#include "EnemyScene.h"
#include "game/enemies/BossKickAnimationBehaviour.h"
#include "game/enemies/EnemyClassic.h"

namespace enemy_testing {
namespace {

TEST_F(EnemyScene, SpeedRampsFromStartToEndOverTheRampTime) {
  PlainEnemy* enemy = MakeEnemy();
  engine.Tick();
  // The vector holds start and end speed. Halfway through the 2 seconds the speed is 2, and after
  // 2.1 seconds it rests at exactly 3 without overshooting.
  enemy->StartWalking(Vector2(1, 3), 2.f);
  EXPECT_EQ(enemy->CurrentState(), EnemyBase::State::Walking);
  EXPECT_FLOAT_EQ(enemy->currentSpeed, 1.f);
  Advance(1.f);
  EXPECT_NEAR(enemy->currentSpeed, 2.f, 0.05f);
  Advance(1.1f);
  EXPECT_FLOAT_EQ(enemy->currentSpeed, 3.f);
}

TEST_F(EnemyScene, ZeroRampTimeGivesTheEndSpeedAtOnce) {
  PlainEnemy* enemy = MakeEnemy();
  engine.Tick();
  // There is no ramp to divide by, so the end speed has to be set directly.
  enemy->StartWalking(Vector2(1, 3), 0.f);
  EXPECT_FLOAT_EQ(enemy->currentSpeed, 3.f);
}

TEST_F(EnemyScene, WalkerTurnsToAPointAheadOfThePlayerOnceWithinReachAndKeepsFollowing) {
  // Reach counts along z only: with the player at z = 1 the enemy is 2.5 ahead and turns, although
  // the 4 units sideways put it about 4.7 away.
  PlainEnemy* enemy = MakeEnemy(Vector3(4, 0, 3.5f), [](PlainEnemy& e) { e.walkToPlayerActive = true; });
  engine.Tick();
  enemy->StartWalking(Vector2(1, 1), 0.f);
  engine.StepFrames(2);
  EXPECT_FALSE(enemy->walkingTowardsPlayer);  // 3.5 ahead, reach 3
  player->transform()->SetPosition(Vector3(0, 0, 1));
  engine.StepFrames(2);
  ASSERT_TRUE(enemy->walkingTowardsPlayer);
  // The aim lies 3 units ahead of the player, at (0, 0, 4), so the way there is (-4, 0, 0.5)
  // before normalising.
  const Vector3 toAim = Vector3(0 - 4, 0, 1 + 3 - 3.5f).normalized();
  EXPECT_NEAR(enemy->walkForward.x, toAim.x, 1e-4f);
  EXPECT_NEAR(enemy->walkForward.z, toAim.z, 1e-4f);
  // The aim is now (8, 0, -17), so x has to turn positive and z negative. Following is not given
  // up once it has begun.
  player->transform()->SetPosition(Vector3(8, 0, -20));  // far behind: it keeps following
  engine.StepFrames(2);
  EXPECT_GT(enemy->walkForward.x, 0.f);
  EXPECT_LT(enemy->walkForward.z, 0.f);
}

TEST_F(EnemyScene, RunEnemyPassedByThePlayerIsDeadAtOnceAndDiesTwoSecondsLater) {
  // Standing just behind the player's z, it counts as passed from the first frames on.
  PlainEnemy* enemy = MakeEnemy(Vector3(0, 0, -0.01f), [](PlainEnemy& e) { e.isScaleDownEnemy = true; });
  int deaths = 0;
  auto connection1 = enemy->onDie.Add([&](EnemyBase*) { ++deaths; });
  engine.StepFrames(2);
  EXPECT_EQ(enemy->CurrentState(), EnemyBase::State::Dead);
  // Already in the dead state, it answers true and its count stays at 10, although onDie is raised
  // only after two seconds.
  EXPECT_TRUE(enemy->Hit(Arrow(1), Vector3::zero(), Vector3::back()));
  EXPECT_EQ(enemy->GetCurrentCount(), 10);
  Advance(1.9f);
  EXPECT_EQ(deaths, 0);
  Advance(0.2f);
  EXPECT_EQ(deaths, 1);
}

TEST_F(EnemyScene, PlayerLostOrWonStopsWalkersButLeavesTheDeadDead) {
  PlainEnemy* walker = MakeEnemy();
  PlainEnemy* dead = MakeEnemy(Vector3(2, 0, 20));
  engine.Tick();
  walker->StartWalking(Vector2(2, 2), 0.f);
  dead->InstantKill();
  // Called directly on a dead enemy, this must not replace the dead state.
  dead->PlayerDead();
  EXPECT_EQ(dead->CurrentState(), EnemyBase::State::Dead);
  // Nobody calls the walker; it has to notice the changed game state by itself within two frames.
  states->CurrentState = GameStatesController::State::Lose;
  engine.StepFrames(2);
  EXPECT_EQ(walker->CurrentState(), EnemyBase::State::PlayerDead);
  EXPECT_FLOAT_EQ(walker->currentSpeed, 0.f);
}

TEST_F(EnemyScene, PlayerTouchPushesTheEnemyAwayHorizontallyAndSlowsToAStop) {
  // The straight line from the player would have an upward part of about 0.24, so a y of 0 proves
  // that height is left out.
  PlainEnemy* enemy = MakeEnemy(Vector3(0, 5, 20), [](PlainEnemy& e) {  // high above the player's line
    e.pushBackToStopCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  });
  engine.Tick();
  enemy->PushBack(false);
  EXPECT_TRUE(enemy->isPushedBack);
  EXPECT_NEAR(enemy->pushedBackDir.z, 1.f, 1e-5f);
  EXPECT_FLOAT_EQ(enemy->pushedBackDir.y, 0.f);
  engine.StepFrames(3);
  EXPECT_GT(enemy->enemyRb->velocity().z, 3.f);  // 4 at the start, falling
  EXPECT_LT(enemy->enemyRb->velocity().z, 4.f);
  Advance(0.6f);
  EXPECT_FALSE(enemy->isPushedBack);
}

TEST_F(EnemyScene, PushBackFromThePlayersOwnPositionGoesAlongWorldForward) {
  // Enemy and player share one position, so there is no offset to normalise and a fixed direction
  // has to step in.
  PlainEnemy* enemy = MakeEnemy(Vector3(0, 0, 0));
  engine.Tick();
  enemy->PushBack(false);
  EXPECT_EQ(enemy->pushedBackDir, Vector3::forward());
}

// A walking classic enemy of an activated group, heading for the player (-z) at speed 2.
class ClassicWalker : public EnemyScene {
 protected:
  EnemyClassic* enemy = nullptr;
  EnemyGroup* group = nullptr;

  void SetUp() override {
    EnemyScene::SetUp();
    // The large count keeps the enemy alive through the hits, so only its movement changes.
    enemy = MakeEnemy<EnemyClassic>(Vector3(0, 0, 20), [](EnemyClassic& e) { e.count = 1000; });
    engine.Tick();
    group = MakeGroup({enemy}, true);  // starts walking at the controller's speed 2
    engine.StepFrames(30);  // turned to face -z
  }
  // Negative while it approaches the player, positive while it is pushed back.
  float VelocityZ() const { return enemy->enemyRb->velocity().z; }
};

TEST_F(ClassicWalker, WalksAlongItsFacingAtTheRampedSpeed) {
  ASSERT_EQ(enemy->CurrentState(), EnemyBase::State::Walking);
  EXPECT_NEAR(VelocityZ(), -2.f, 1e-2f);
}

TEST_F(ClassicWalker, HitPushesBackThreeTimesTheSpeedThenStandsThenWalksAgain) {
  enemy->Hit(Arrow(0), Vector3::zero(), Vector3::back());
  engine.StepFrames(2);
  // A multiplier of -3 on speed 2, along a facing of -z, gives +6. The wide tolerance allows for
  // the decay during the two frames.
  EXPECT_NEAR(VelocityZ(), 6.f, 0.5f);  // backwards, k = 3
  Advance(0.55f);
  EXPECT_FLOAT_EQ(enemy->speedMlp, 0.f);
  EXPECT_NEAR(VelocityZ(), 0.f, 1e-3f);
  Advance(0.5f);  // ramping back up; the 1 s stop is over
  EXPECT_FALSE(enemy->isStopping);
  // About 1.7 s after the hit the multiplier has climbed back to 1 and the walk is at full speed.
  Advance(0.6f);
  EXPECT_FLOAT_EQ(enemy->speedMlp, 1.f);
  EXPECT_NEAR(VelocityZ(), -2.f, 1e-2f);
}

TEST_F(ClassicWalker, ArrowFreezeSlowsTheWalk) {
  enemy->Hit(Arrow(0, BulletTags::Ice), Vector3::zero(), Vector3::back());
  EXPECT_FLOAT_EQ(enemy->iceSpeedMultiplier, 0.8f);
}

TEST_F(ClassicWalker, LightningStunHoldsTheWalkerStill) {
  enemy->lightningReadyEnemy = true;
  // With the group's hit stop off, the hits do not push the enemy back, so a velocity of zero can
  // only come from the stun.
  group->getHitStop = false;
  for (int i = 0; i < 5; ++i) enemy->Hit(Arrow(0, BulletTags::Electric), Vector3::zero(), Vector3::back());
  engine.StepFrames(2);
  EXPECT_NEAR(VelocityZ(), 0.f, 1e-3f);
  Advance(3.1f);
  EXPECT_NEAR(VelocityZ(), -2.f, 1e-2f);
}

TEST_F(EnemyScene, IdleClassicEnemyIsNotMovedByAHit) {
  EnemyClassic* enemy = MakeEnemy<EnemyClassic>(Vector3(0, 0, 20), [](EnemyClassic& e) { e.count = 1000; });
  engine.Tick();
  EnemyGroup* group = MakeGroup({enemy}, false);
  group->canDieBeforeActivation = true;
  enemy->Hit(Arrow(0), Vector3::zero(), Vector3::back());
  Advance(0.3f);
  EXPECT_EQ(enemy->enemyRb->velocity(), Vector3::zero());
  // The hit sets the push-back multiplier as for a walker, but an idle enemy has no walk for it to
  // scale, so the body stays at rest.
  EXPECT_LT(enemy->speedMlp, 0.f);
}

TEST_F(EnemyScene, BossPushBackStartsAtMinusTwelveAndShowsItsFailTriggerAgain) {
  GameObject* kick = GameObject::Create("kick object");
  // Hidden at first, so that seeing it active proves the first push-back showed it.
  kick->SetActive(false);
  GameObject* kicker = GameObject::Create("kicker");
  kicker->AddComponent<BossKickAnimationBehaviour>()->kickObject = Ref<GameObject>(kick);
  GameObject* failTrigger = GameObject::Create("fail trigger");
  EnemyClassic* boss = MakeEnemy<EnemyClassic>(Vector3(0, 0, 20), [&](EnemyClassic& e) {
    e.isBoss = true;
    e.bossFailTrigger = Ref<GameObject>(failTrigger);
  });
  engine.Tick();
  EXPECT_EQ(EnemyClassic::bossInstance.get(), boss);
  // Starts at four times the -3 of an ordinary hit and hides the fail trigger, which is back 0.6 s
  // after the second push.
  boss->BossPushbackDrive();
  EXPECT_FLOAT_EQ(boss->speedMlp, -12.f);
  EXPECT_FALSE(failTrigger->activeSelf());
  EXPECT_TRUE(kick->activeSelf());
  // Hidden by hand, so a second showing would be noticed.
  kick->SetActive(false);
  boss->BossPushbackDrive();
  EXPECT_FALSE(kick->activeSelf());  // the kick shows once
  Advance(0.6f);
  EXPECT_TRUE(failTrigger->activeSelf());
  Advance(1.1f);
  EXPECT_FLOAT_EQ(boss->speedMlp, 1.f);
}

TEST_F(EnemyScene, BossOfALevelAfterAllBossesTakesTheRepeatCount) {
  // Set before the boss exists, so it already holds when the boss starts.
  LevelManager::I()->isBossesCompleted = true;
  EnemyClassic* boss = MakeEnemy<EnemyClassic>(Vector3(0, 0, 20), [](EnemyClassic& e) { e.isBoss = true; });
  engine.Tick();
  // The repeat count does not come with the first tick but within the next 0.15 s, and it then
  // replaces both the start count and the current one.
  EXPECT_EQ(boss->count, 10);
  Advance(0.15f);
  EXPECT_EQ(boss->count, 2000);
  EXPECT_EQ(boss->GetCurrentCount(), 2000);
}

TEST_F(EnemyScene, AttackingBossKeepsItsPoseWhenTheLevelEnds) {
  EnemyClassic* boss = MakeEnemy<EnemyClassic>(Vector3(0, 0, 20), [](EnemyClassic& e) { e.isBoss = true; });
  engine.Tick();
  boss->StartWalking(Vector2(1, 1), 0.f);
  boss->BossAttack();
  EXPECT_TRUE(boss->bossAttacked);
  EXPECT_FALSE(boss->countText->gameObject()->activeSelf());
  // The attack does not keep the boss from taking the new state; the raised drag slows its body
  // down.
  boss->PlayerDead();
  EXPECT_EQ(boss->CurrentState(), EnemyBase::State::PlayerDead);
  EXPECT_FLOAT_EQ(boss->enemyRb->drag(), 10.f);
}

TEST_F(EnemyScene, InstantKillWithForceThrowsTheFirstRagdollBody) {
  auto* limbs = GameObject::Create("limb")->AddComponent<Rigidbody>();
  limbs->SetUseGravity(false);
  EnemyClassic* enemy =
      MakeEnemy<EnemyClassic>(Vector3(0, 0, 20), [&](EnemyClassic& e) { e.ragdollRbs = {Ref<Rigidbody>(limbs)}; });
  engine.Tick();
  EXPECT_TRUE(limbs->isKinematic());  // not a ragdoll while alive
  // A kinematic body is not moved by a velocity, so the ragdoll has to be released before the
  // throw can take effect.
  enemy->InstantKill(Vector3(0, 4, 9));
  EXPECT_FALSE(limbs->isKinematic());
  EXPECT_EQ(limbs->velocity(), Vector3(0, 4, 9));
  EXPECT_EQ(enemy->CurrentState(), EnemyBase::State::Dead);
}

TEST_F(EnemyScene, ClassicRunEnemyWithoutStopOnPassDiesOnlyFifteenUnitsBehind) {
  EnemyClassic* enemy = MakeEnemy<EnemyClassic>(Vector3(0, 0, 20), [](EnemyClassic& e) {
    e.isScaleDownEnemy = true;
    // Being passed is not enough here: with the player at 30 the enemy is 10 behind and lives, at
    // 35.5 it is 15.5 behind and past the limit of 15.
    e.isStoppingOnPassPlayerZ = false;
  });
  engine.Tick();
  player->transform()->SetPosition(Vector3(0, 0, 30));
  engine.StepFrames(2);
  EXPECT_NE(enemy->CurrentState(), EnemyBase::State::Dead);
  player->transform()->SetPosition(Vector3(0, 0, 35.5f));
  engine.StepFrames(2);
  EXPECT_EQ(enemy->CurrentState(), EnemyBase::State::Dead);
}

}  // namespace
}  // namespace enemy_testing
