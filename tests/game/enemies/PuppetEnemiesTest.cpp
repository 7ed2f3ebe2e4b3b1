/*
 * Runs puppet-driven enemies, built from the registered templates, through simulated seconds and
 * checks what their ragdolls do. Each test places one enemy in front of the player and lets it run
 * for a moment, then walks it, hits it or sticks an arrow into it. Hit lowers the count and with
 * it scale and spring, Stick acts on the struck muscle or on the whole body, and death ends both.
 * The results are read from the enemy's own ragdollPuppet, whose muscles are looked up by name.
 */
#include <gtest/gtest.h>

#include "PuppetEnemyScene.h"
#include "engine/puppet/PuppetBalance.h"
#include "game/enemies/BasicEnemy.h"
#include "game/enemies/CamArrowEnemy.h"
#include "game/enemies/EnemyController.h"

namespace enemy_testing {
namespace {

class PuppetEnemies : public PuppetEnemyScene {};

TEST_F(PuppetEnemies, StandsThenWalksAtThePlayerAndStopsNearIt) {
  BasicEnemy* enemy = Place<BasicEnemy>("Enemy_Basic", Vector3(0, 0, 6));
  ASSERT_NE(enemy, nullptr);
  Advance(1.f);
  Puppet* puppet = enemy->ragdollPuppet.get();
  ASSERT_EQ(puppet->muscles.size(), 15u);
  const Vector3 hips = MuscleOf(puppet, "hips").rigidbody->position();
  EXPECT_NEAR(hips.y, 0.95f, 0.1f) << "standing on its legs";
  // Equal start and end speeds with a ramp time of zero give a constant pace, so the stop checked
  // below comes from nearness to the player and not from a slowing ramp.
  enemy->StartWalking(Vector2(1.f, 1.f), 0.f);
  Advance(6.f);
  const Vector3 body = enemy->enemyRb->position();
  EXPECT_LT(body.z, 1.f) << "came to the player";
  EXPECT_GT(body.z, 0.3f) << "and stopped short of it";
  // A head within 0.3 of its target pose shows that the muscles still follow the animation after
  // the walk instead of trailing behind it.
  EXPECT_LT(Vector3::Distance(MuscleOf(puppet, "head").rigidbody->position(), puppet->TargetPose(puppet->FindMuscle("head")).position), 0.3f);
  EXPECT_EQ(enemy->CurrentState(), EnemyBase::State::Walking);
}

struct ShoveCase {
  const char* muscle;
  // Common factor 0.5 times the group's own factor: the head gets 2 x 0.5 = 1, an arm 3 x 0.5 =
  // 1.5.
  float factor;  // all x group
};

class MuscleShove : public PuppetEnemies, public ::testing::WithParamInterface<ShoveCase> {};

TEST_P(MuscleShove, AStuckArrowUnpinsTheStruckMuscleByItsGroupsFactors) {
  const ShoveCase c = GetParam();
  BasicEnemy* enemy = Place<BasicEnemy>("Enemy_Basic", Vector3(0, 0, 8));
  // With push-back on, a living enemy is pushed as a whole and keeps its pin weights, so no shove
  // would reach the muscle.
  enemy->pushBackOnArrowStick = false;
  enemy->allUnpinMlp = 0.5f;
  enemy->headUnpinMlp = 2.f;
  enemy->armUnpinMlp = 3.f;
  enemy->spineUnpinMlp = 1.5f;
  Advance(0.5f);
  Puppet* puppet = enemy->ragdollPuppet.get();
  puppet->hitUnpinScale = 0.01f;  // unpin 10 of tier 0 takes 0.1 per factor unit
  Muscle& m = MuscleOf(puppet, c.muscle);
  // No frame passes between the two reads, so recovery over time cannot blur the drop that Stick
  // causes.
  const float before = m.pinWeightMlp;
  enemy->Stick(StuckArrow(m.rigidbody.get()), m.rigidbody.get(), m.rigidbody->position(), Vector3::back());
  EXPECT_NEAR(before - m.pinWeightMlp, 0.1f * c.factor, 1e-4f) << c.muscle;
  EXPECT_FALSE(enemy->isPushedBack);
}

// The spine gets 1.5 x 0.5 = 0.75, while thigh and hips have no group factor and get the common
// 0.5 alone. Muscle names serve as test names, so they have to stay unique and free of characters
// other than letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Groups, MuscleShove,
                         ::testing::Values(ShoveCase{"head", 1.f}, ShoveCase{"upperarm_l", 1.5f},
                                           ShoveCase{"hand_r", 1.5f}, ShoveCase{"spine", 0.75f},
                                           ShoveCase{"thigh_l", 0.5f}, ShoveCase{"hips", 0.5f}),
                         [](const auto& info) { return std::string(info.param.muscle); });

TEST_F(PuppetEnemies, ALivingEnemyIsPushedBackByArrowsAndShovedOnlyOnceDead) {
  BasicEnemy* enemy = Place<BasicEnemy>("Enemy_Basic", Vector3(0, 0, 8));
  Advance(0.5f);
  Muscle& head = MuscleOf(enemy->ragdollPuppet.get(), "head");
  enemy->Stick(StuckArrow(head.rigidbody.get()), head.rigidbody.get(), head.rigidbody->position(), Vector3::back());
  EXPECT_TRUE(enemy->isPushedBack);
  EXPECT_FLOAT_EQ(head.pinWeightMlp, 1.f);
  EXPECT_EQ(enemy->ragdollPuppet->mode(), PuppetMode::Kinematic);
  Advance(0.6f);
  EXPECT_FALSE(enemy->isPushedBack);
  EXPECT_EQ(enemy->ragdollPuppet->mode(), PuppetMode::Active);
}

TEST_F(PuppetEnemies, HitsShrinkItAndItsSpringButNeverToZero) {
  BasicEnemy* enemy = Place<BasicEnemy>("Enemy_Basic", Vector3(0, 0, 8));
  Advance(0.2f);
  const float spring = enemy->ragdollPuppet->muscleSpring;
  ASSERT_GT(spring, 0.f);
  EXPECT_FALSE(enemy->Hit(Arrow(1), Vector3(0, 1, 8), Vector3::back()));  // 3 of 6
  const float s = enemy->transform()->localScale().x;
  // Half the count is left, so the scale is halfway between 0.6 and 1, which is 0.8. The spring
  // goes with its square and drops to 0.64 of the start value.
  EXPECT_NEAR(s, 0.6f + 0.5f * 0.4f, 1e-4f);
  EXPECT_NEAR(enemy->ragdollPuppet->muscleSpring, s * s * spring, 1e-3f);
  enemy->SetStartEndScale(1.f, 0.5f);
  enemy->SetStartEndScale(1.f, 0.5f);
  EXPECT_NEAR(enemy->ragdollPuppet->muscleSpring, spring, 1e-3f) << "a second call does not compound";
}

TEST_F(PuppetEnemies, DeathGoesLimpForGoodAndRunsOnce) {
  BasicEnemy* enemy = Place<BasicEnemy>("Enemy_Basic", Vector3(0, 0, 8));
  tuning->deadEnemyLayer = 10;
  int deaths = 0;
  auto connection1 = enemy->onDie.Add([&](EnemyBase*) { ++deaths; });
  Advance(0.5f);
  EXPECT_TRUE(enemy->Hit(Arrow(3), Vector3(0, 1, 8), Vector3::back()));
  // The killing hit has already run the death, so this call must not raise onDie again.
  enemy->Die();
  EXPECT_EQ(deaths, 1);
  Puppet* puppet = enemy->ragdollPuppet.get();
  EXPECT_EQ(puppet->state(), PuppetState::Dead);
  EXPECT_FALSE(enemy->balancePuppet->canGetUp);
  EXPECT_EQ(MuscleOf(puppet, "head").rigidbody->gameObject()->layer(), 10);
  // A Ref turns false when its object is destroyed, so it can still be asked after the raw pointer
  // has become stale.
  const Ref<BasicEnemy> ref(enemy);
  Advance(0.25f);
  EXPECT_EQ(puppet->state(), PuppetState::Dead);
  EXPECT_LT(MuscleOf(puppet, "head").rigidbody->position().y, 1.5f) << "the body has come down";
  Advance(2.f);
  EXPECT_FALSE(ref) << "shrunk away and destroyed";
}

TEST_F(PuppetEnemies, FrostSlowsThePuppetWalker) {
  BasicEnemy* enemy = Place<BasicEnemy>("Enemy_Basic", Vector3(0, 0, 10));
  Advance(0.2f);
  enemy->StartWalking(Vector2(1.f, 1.f), 0.f);
  enemy->freezeEffectDuration = 5.f;
  enemy->Hit(Arrow(0, BulletTags::Ice), Vector3(0, 1, 10), Vector3::back());
  Advance(0.5f);
  // This walker is steered through its input, so the slowdown has to show there and not only in a
  // speed field.
  EXPECT_NEAR(enemy->walkController->input.move.magnitude(), 0.8f * enemy->iceSlowdownMultiplier, 1e-3f);
}

TEST_F(PuppetEnemies, ACamArrowEnemyIsThrownByEveryArrowAndStaysDeadAfterItsThrow) {
  CamArrowEnemy* enemy = Place<CamArrowEnemy>("Enemy_CamArrow", Vector3(0, 0, 8));
  Advance(0.5f);
  Muscle& spine = MuscleOf(enemy->ragdollPuppet.get(), "spine");
  enemy->Stick(StuckArrow(spine.rigidbody.get()), spine.rigidbody.get(), spine.rigidbody->position(), Vector3::back());
  EXPECT_FALSE(enemy->isPushedBack) << "thrown, not pushed back";
  EXPECT_GT(enemy->hitVel.y, 0.f);
  enemy->vanishDelay = 5.f;  // kept in the scene to be looked at
  // The throw begun by the arrow is still running here, so its end comes after the death and has
  // to leave the dead state alone.
  enemy->InstantKill();
  Advance(1.5f);
  EXPECT_EQ(enemy->ragdollPuppet->state(), PuppetState::Dead) << "the throw's end does not revive it";
}

}  // namespace
}  // namespace enemy_testing
