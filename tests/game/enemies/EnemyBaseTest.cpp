/*
 * Hits single enemies with arrows of known tiers and checks count, scale, text, state and timing.
 * Each test builds an enemy whose count is 10, ticks once so that it starts, then calls Hit,
 * InstantKill, DeathForce or Stick directly, without flying arrows. Damage comes from the scene's
 * tier table: 1, 3, 4 and 100 for tiers 0 to 3. Hit answers whether the enemy is dead afterwards,
 * not whether the arrow did damage.
 */
#include <gtest/gtest.h>

#include "EnemyScene.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace enemy_testing {
namespace {

using Mode = PlayerShooter::ShootMode;

struct DamageCase {
  const char* name;
  int tier;
  BulletTags tags;
  Mode mode;
  int expectedCount;  // of 10
};

class DamageByCount : public EnemyScene, public ::testing::WithParamInterface<DamageCase> {};

// One hit on a count of 10, so the damage dealt is 10 less the expected count. Hit answers false
// in all cases because none of them brings the count to 0, and the text must show the new count
// even when no damage was dealt.
TEST_P(DamageByCount, CountFallsByTheArrowsTierDamageAndTags) {
  const DamageCase c = GetParam();
  shooter->CurrentShootMode = c.mode;
  PlainEnemy* enemy = MakeEnemy();
  engine.Tick();
  EXPECT_FALSE(enemy->Hit(Arrow(c.tier, c.tags), Vector3(0, 1, 20), Vector3::back()));
  EXPECT_EQ(enemy->GetCurrentCount(), c.expectedCount);
  EXPECT_TRUE(enemy->countText->gameObject()->activeSelf());
  EXPECT_EQ(enemy->countText->text(), std::to_string(c.expectedCount));
}

// Tier 1 deals 3. Big bullets make that 5, and Ice adds nothing to it. For both bonuses the
// rounded 5 is what gets multiplied: 3 x 1.5 x 1.5 in one go would be 6.75, round to 7 and leave 3
// instead of 2. Tier 9 has no row in the table and deals nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageByCount,
    ::testing::Values(DamageCase{"tier0", 0, BulletTags::None, Mode::Default, 9},
                      DamageCase{"tier1", 1, BulletTags::None, Mode::Default, 7},
                      // 3 x 1.5 = 4.5 rounds up to 5
                      DamageCase{"fire", 1, BulletTags::Fire, Mode::Default, 5},
                      DamageCase{"big", 1, BulletTags::Ice, Mode::BigBullets, 5},
                      // 5 x 1.5 = 7.5 rounds up to 8
                      DamageCase{"bigFire", 1, BulletTags::Fire, Mode::BigBullets, 2},
                      DamageCase{"noRow", 9, BulletTags::None, Mode::Default, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyScene, HitShrinksTowardsTheMinimumScaleByTheCountLeft) {
  PlainEnemy* enemy = MakeEnemy();
  engine.Tick();
  enemy->Hit(Arrow(2), Vector3::zero(), Vector3::back());  // 4 of 10: f = 0.6
  // The scale runs from the minimum 0.6 up to 1 by the share of the count left. With 6 of 10 left
  // that is 0.6 + 0.6 x 0.4 = 0.84.
  EXPECT_NEAR(enemy->transform()->localScale().x, 0.6f + 0.6f * 0.4f, 1e-5f);
}

TEST_F(EnemyScene, CountTextStaysHiddenUntilTheFirstHit) {
  PlainEnemy* enemy = MakeEnemy();
  engine.Tick();
  EXPECT_FALSE(enemy->countText->gameObject()->activeSelf());
  // Refreshing the text must not reveal it; only a hit does.
  enemy->SetCountText();
  EXPECT_FALSE(enemy->countText->gameObject()->activeSelf());
}

TEST_F(EnemyScene, DeathByCountRaisesOnDieOnceAndTheKillingHitAnswersTrue) {
  PlainEnemy* enemy = MakeEnemy();
  engine.Tick();
  int deaths = 0;
  auto connection1 = enemy->onDie.Add([&](EnemyBase*) { ++deaths; });
  EXPECT_FALSE(enemy->Hit(Arrow(2), Vector3::zero(), Vector3::back()));
  EXPECT_FALSE(enemy->Hit(Arrow(2), Vector3::zero(), Vector3::back()));
  // The count goes 10, 6, 2, -2. It is not held at 0, so a reader of the count must expect
  // negative values after an overkill.
  EXPECT_TRUE(enemy->Hit(Arrow(2), Vector3::zero(), Vector3::back()));  // 10 - 12
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(enemy->CurrentState(), EnemyBase::State::Dead);
  EXPECT_TRUE(enemy->IsDead());
  EXPECT_FALSE(enemy->enemyCol->enabled());
  EXPECT_FALSE(enemy->countText->gameObject()->activeSelf());
  // Further hits answer dead and change nothing.
  EXPECT_TRUE(enemy->Hit(Arrow(2), Vector3::zero(), Vector3::back()));
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(enemy->GetCurrentCount(), -2);
}

TEST_F(EnemyScene, DeadEnemyTurnsGreyAfterTheVanishDelayThenShrinksAndHides) {
  PlainEnemy* enemy = MakeEnemy();
  engine.Tick();
  const Color grey = tuning->enemyDeadColor;
  enemy->Hit(Arrow(3), Vector3::zero(), Vector3::back());
  ASSERT_EQ(enemy->CurrentState(), EnemyBase::State::Dead);
  // Counted from the death: not yet grey at 0.25 s, grey at 0.35 s, hidden by 0.95 s. The vanish
  // delay must therefore lie between the first two, and adding 0.52 s for the shrink ends at 0.87
  // s at the latest.
  Advance(0.25f);
  EXPECT_NE(enemy->rend->ResolvedColor(0, "_Color"), grey);  // grayDelay 0.8 does not hold it back
  Advance(0.1f);
  EXPECT_EQ(enemy->rend->ResolvedColor(0, "_Color"), grey);
  EXPECT_TRUE(enemy->gameObject()->activeSelf());
  Advance(0.6f);  // the shrink of 0.5 s, then 0.02 s
  EXPECT_FALSE(enemy->gameObject()->activeSelf());
}

TEST_F(EnemyScene, WithoutCountTheFirstHitKills) {
  // Set in the configure step, while the object is still inactive, so the enemy starts without a
  // count.
  PlainEnemy* enemy = MakeEnemy(Vector3(0, 0, 20), [](PlainEnemy& e) { e.countActive = false; });
  engine.Tick();
  EXPECT_TRUE(enemy->Hit(Arrow(0), Vector3::zero(), Vector3::back()));
  EXPECT_EQ(enemy->CurrentState(), EnemyBase::State::Dead);
  EXPECT_EQ(enemy->GetCurrentCount(), 10);  // the count was never used
}

TEST_F(EnemyScene, GroupThatIsNotActivatedShieldsItsEnemiesButNotFromInstantKill) {
  PlainEnemy* enemy = MakeEnemy();
  EnemyGroup* group = MakeGroup({enemy}, false);
  // This arrow would deal 100. A shielded hit leaves no trace at all: neither the count nor didHit
  // changes.
  EXPECT_FALSE(enemy->Hit(Arrow(3), Vector3::zero(), Vector3::back()));
  EXPECT_EQ(enemy->GetCurrentCount(), 10);
  EXPECT_FALSE(enemy->didHit);
  group->canDieBeforeActivation = true;
  EXPECT_FALSE(enemy->Hit(Arrow(1), Vector3::zero(), Vector3::back()));
  EXPECT_EQ(enemy->GetCurrentCount(), 7);
  // The shield is raised again so that the kill has to pass through it. Unlike a hit, InstantKill
  // sets the count to exactly 0.
  group->canDieBeforeActivation = false;
  enemy->InstantKill();
  EXPECT_EQ(enemy->CurrentState(), EnemyBase::State::Dead);
  EXPECT_EQ(enemy->GetCurrentCount(), 0);
}

TEST_F(EnemyScene, DeathForcePushesTheStruckBodyAwayAndUp) {
  PlainEnemy* enemy = MakeEnemy(Vector3(0, 0, 20), [](PlainEnemy& e) { e.deathForceMlp = 1.f; });
  engine.Tick();
  auto* body = GameObject::Create("limb")->AddComponent<Rigidbody>();
  // Without gravity the velocity after one tick comes from the death force alone.
  body->SetUseGravity(false);
  enemy->DeathForce(body, Vector3(0, -5, 2), body->position());
  engine.Tick();
  // The downward -5 is dropped and the flat part (0, 0, 2) brought to length 1, then 1.8 is put in
  // as the upward part. Normalised and times 7 this gives about 6.12 up and 3.40 along z.
  const Vector3 expected = Vector3(0, 1.8f, 1).normalized() * 7.f;
  EXPECT_NEAR(body->velocity().y, expected.y, 1e-3f);
  EXPECT_NEAR(body->velocity().z, expected.z, 1e-3f);
}

TEST_F(EnemyScene, StuckArrowsAreKeptUnlessTheEnemyRecyclesThem) {
  PlainEnemy* keeper = MakeEnemy();
  PlainEnemy* recycler = MakeEnemy(Vector3(2, 0, 20), [](PlainEnemy& e) { e.recycleOnStick = true; });
  engine.Tick();
  auto* arrow = GameObject::Create("arrow")->AddComponent<BulletInGame>();
  keeper->Stick(arrow, nullptr, Vector3::zero(), Vector3::back());
  // A null arrow is ignored, so the list below still holds one entry.
  keeper->Stick(nullptr, nullptr, Vector3::zero(), Vector3::back());
  recycler->Stick(arrow, nullptr, Vector3::zero(), Vector3::back());
  EXPECT_EQ(keeper->stuckArrows.size(), 1u);
  EXPECT_TRUE(recycler->stuckArrows.empty());
  EXPECT_EQ(keeper->GetStickType(), IStickable::StickType::Parent);
  EXPECT_TRUE(keeper->ScaleDownOnDestroy());
}

}  // namespace
}  // namespace enemy_testing
