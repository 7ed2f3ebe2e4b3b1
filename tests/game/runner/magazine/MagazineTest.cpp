/*
 * Checks how a magazine entry turns its tier and tags into damage, force, unpin and momentum, and
 * how the magazine hands its entries out. The getters also depend on shared scene state: the
 * shooter's mode and multipliers, the arrow count and the first bow's fire rate. Tests therefore
 * set those fields first and query afterwards. Draws depend on shotCount, which SuccessfulShot
 * advances.
 */
#include <gtest/gtest.h>

#include "game/runner/PlayerGun.h"
#include "tests/game/runner/RunnerScene.h"
#include "tests/support/LogCapture.h"

namespace runner_testing {
namespace {

using Mode = PlayerShooter::ShootMode;

class Magazine : public RunnerScene {};

struct DamageCase {
  int tier;
  BulletTags tags;
  Mode mode;
  int damage;
};

// Tier 1 has integer damage 3: big bullets and fire each round 4.5 up to 5; both give 8.
TEST_F(Magazine, IntegerDamageFollowsTheShootModeAndTheEntrysFireTag) {
  // The 8 fits rounding after each factor: 3 * 1.5 = 4.5 becomes 5, then 5 * 1.5 = 7.5 becomes 8.
  // A single rounding at the end would give 3 * 2.25 = 6.75, so 7.
  const DamageCase cases[] = {
      {1, BulletTags::None, Mode::Default, 3},
      {1, BulletTags::None, Mode::BigBullets, 5},
      {1, BulletTags::Fire, Mode::Default, 5},
      {1, BulletTags::Fire, Mode::BigBullets, 8},
      {1, BulletTags::Ice, Mode::Default, 3},                 // frost adds nothing
      {1, BulletTags::None, Mode::FireBullets, 3},            // the fire mode tags the fan, not the query
      {7, BulletTags::Fire, Mode::BigBullets, 0},             // a tier without a row
  };
  for (const DamageCase& c : cases) {
    shooter->CurrentShootMode = c.mode;
    EXPECT_EQ(Entry(c.tier, c.tags)->GetIntDamage(), c.damage)
        << "tier " << c.tier << " tags " << static_cast<int>(c.tags) << " mode " << static_cast<int>(c.mode);
  }
}

TEST_F(Magazine, FloatStatsAreScaledByModeTagArrowsAndFireRate) {
  // These are the unscaled tier 2 figures that the later checks divide and multiply.
  auto plain = Entry(2);
  EXPECT_FLOAT_EQ(plain->GetFloatDamage(), 30.f);
  EXPECT_FLOAT_EQ(plain->GetForce(), 400.f);
  EXPECT_FLOAT_EQ(plain->GetUnpin(), 40.f);
  EXPECT_FLOAT_EQ(plain->GetMomentum(), 4.f);

  // Three arrows a shot share the push; damage and momentum stay.
  multiple->currentArrowCount = 3;
  EXPECT_FLOAT_EQ(plain->GetForce(), 400.f / 3.f);
  EXPECT_FLOAT_EQ(plain->GetUnpin(), 40.f / 3.f);
  EXPECT_FLOAT_EQ(plain->GetMomentum(), 4.f);
  EXPECT_EQ(plain->GetIntDamage(), 4);

  // Fire and big bullets multiply force, unpin and momentum, never the float damage.
  multiple->currentArrowCount = 1;
  shooter->CurrentShootMode = Mode::BigBullets;
  // Tags are bits that can be combined, and the casts are there to join two values of the enum.
  auto burning = Entry(2, static_cast<BulletTags>(static_cast<int>(BulletTags::Fire) | static_cast<int>(BulletTags::Ice)));
  EXPECT_TRUE(burning->GetIsFlame());
  EXPECT_TRUE(burning->GetIsFreezing());
  EXPECT_FALSE(burning->GetIsLightning());
  // The fire tag and the big-bullet mode give 1.5 each, so 400 becomes 900; the ice bit adds no
  // factor.
  EXPECT_FLOAT_EQ(burning->GetForce(), 400.f * 1.5f * 1.5f);
  EXPECT_FLOAT_EQ(burning->GetUnpin(), 40.f * 1.5f * 1.5f);
  EXPECT_FLOAT_EQ(burning->GetMomentum(), 4.f * 1.5f * 1.5f);
  EXPECT_FLOAT_EQ(burning->GetFloatDamage(), 30.f);

  // Big bullets are still on and the entry is tagged fire, yet a tier without a row gives 0: the
  // factors have nothing to scale.
  auto missing = Entry(9, BulletTags::Fire);
  EXPECT_EQ(missing->GetForce(), 0.f);
  EXPECT_EQ(missing->GetUnpin(), 0.f);
  EXPECT_EQ(missing->GetMomentum(), 0.f);
  EXPECT_EQ(missing->GetFloatDamage(), 0.f);
}

TEST_F(Magazine, AStoredArrowCountOfZeroSpreadsOverOneArrow) {
  // Written straight to the field, past SetArrowCount, so the getters must cope with it
  // themselves. Dividing by 0 would give an infinite force, and dividing by -2 an unpin of -20.
  multiple->currentArrowCount = 0;
  EXPECT_FLOAT_EQ(Entry(2)->GetForce(), 400.f);
  multiple->currentArrowCount = -2;
  EXPECT_FLOAT_EQ(Entry(2)->GetUnpin(), 40.f);
}

TEST_F(Magazine, ForceScaleFollowsTheFirstBowsClampedFireRate) {
  shooter->globalForceMlp = Vector2(0.5f, 2.f);
  shooter->globalUnpinMlp = Vector2(1.f, 3.f);
  EXPECT_FLOAT_EQ(shooter->GetForceMlp(), 0.5f) << "no bow reads as the bottom of the curve";
  auto* gun = GameObject::Create("bow")->AddComponent<PlayerGun>();
  changer->guns.emplace_back(gun);
  // The level is clamped to 0..1 and blends from x to y of each range. At 0.5 the force scale is
  // 0.5 + 0.5 * 1.5 = 1.25 and the unpin scale 1 + 0.5 * 2 = 2; 1.7 reads as 1 and -0.4 as 0.
  struct {
    float level, force, unpin;
  } cases[] = {{0.f, 0.5f, 1.f}, {0.5f, 1.25f, 2.f}, {1.f, 2.f, 3.f}, {1.7f, 2.f, 3.f}, {-0.4f, 0.5f, 1.f}};
  for (auto c : cases) {
    gun->SetFireRatePercentage(c.level);
    EXPECT_FLOAT_EQ(shooter->GetForceMlp(), c.force) << c.level;
    EXPECT_FLOAT_EQ(shooter->GetUnpinMlp(), c.unpin) << c.level;
  }
  gun->SetFireRatePercentage(1.f);
  EXPECT_FLOAT_EQ(Entry(1)->GetForce(), 600.f);
}

TEST_F(Magazine, DrawsWalkTheEntriesByShotCountAndWrap) {
  auto a = Entry(0), b = Entry(1), c = Entry(2);
  for (auto& e : {a, b, c}) magazine->AddNewBullet(e);
  std::vector<std::shared_ptr<BulletInMagazine>> drawn;
  // The argument stays 0, so it is SuccessfulShot that moves the draw on. Shot 3 wraps to 3 % 3 =
  // 0, which is entry a again.
  for (int shot = 0; shot < 5; ++shot) {
    drawn.push_back(magazine->GetBullet(0));
    magazine->SuccessfulShot();
  }
  EXPECT_EQ(drawn, (std::vector<std::shared_ptr<BulletInMagazine>>{a, b, c, a, b}));
  EXPECT_EQ(magazine->GetExactBullet(4), b) << "independent of the shot count";
  // In C++ -1 % 3 is -1, so a plain remainder would not do; the index has to come out as 2.
  EXPECT_EQ(magazine->GetExactBullet(-1), c) << "negative indices wrap too";

  magazine->CleanMagazine();
  EXPECT_EQ(magazine->shotCount, 5) << "emptying keeps the shot count";
  // The capture must exist before the draw, or the message would be missed.
  testing_support::LogCapture log;
  EXPECT_EQ(magazine->GetBullet(0), nullptr);
  EXPECT_TRUE(log.Contains("empty"));
}

TEST_F(Magazine, AddingKeepsDistinctEntriesAndDropsTheSameObject) {
  auto a = Entry(1, BulletTags::Fire);
  magazine->AddNewBullet(a);
  magazine->AddNewBullet(a);
  // Equal tier and tags but a new object, so it is kept: duplicates are told by identity, not by
  // content. With the repeat and the null dropped, two entries remain.
  magazine->AddNewBullet(Entry(1, BulletTags::Fire));
  magazine->AddNewBullet(nullptr);
  EXPECT_EQ(magazine->bullets.size(), 2u);
}

}  // namespace
}  // namespace runner_testing
