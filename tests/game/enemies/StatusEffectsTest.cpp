/*
 * Checks what hits leave behind on an enemy: timed ice, fire and lightning effects, the colour
 * flash, and the throwing and pinning of sticky enemies after death. The effect tests hit one
 * sturdy enemy and step time to just before and just after an expiry, so each duration is caught
 * between two checks. The sticky tests start from a finished kill, where Hit comes first, then
 * StickyArrows throws the struck limb, and StickOnce may then pin it.
 */
#include <gtest/gtest.h>

#include "EnemyScene.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyEffectAttacher.h"
#include "game/enemies/EnemySticky.h"
#include "game/enemies/StickyLimb.h"

namespace enemy_testing {
namespace {

// The count of 1000 lets the enemy survive many hits, so only its effects change. The attacher is
// wired inside the setup callback, before the first tick.
class StatusEffects : public EnemyScene {
 protected:
  PlainEnemy* enemy = nullptr;
  EnemyEffectAttacher* effects = nullptr;
  // Parent of the fill image; it is visible only while lightning charge is building up.
  GameObject* bar = nullptr;

  void SetUp() override {
    EnemyScene::SetUp();
    enemy = MakeEnemy(Vector3(0, 0, 20), [this](PlainEnemy& e) {
      e.count = 1000;
      e.lightningReadyEnemy = true;
      effects = e.gameObject()->AddComponent<EnemyEffectAttacher>();
      bar = GameObject::Create("bar", e.transform());
      bar->SetActive(false);
      effects->lightningFill = Ref<Image>(GameObject::Create("fill", bar->transform())->AddComponent<Image>());
      effects->fireEffectParticle = Ref<GameObject>(GameObject::Create("fire", e.transform()));
      effects->frostEffectParticle = Ref<GameObject>(GameObject::Create("frost", e.transform()));
      effects->lightningStunParticle = Ref<GameObject>(GameObject::Create("stun", e.transform()));
      // The fire and stun particles start switched off, like the bar, so finding one active proves
      // that a hit turned it on.
      effects->fireEffectParticle->SetActive(false);
      effects->lightningStunParticle->SetActive(false);
      e.enemyEffectAttacher = Ref<EnemyEffectAttacher>(effects);
    });
    engine.Tick();
  }
  // No time passes here, so several calls in a row are separate hits at the same instant.
  void HitWith(BulletTags tags) { enemy->Hit(Arrow(0, tags), Vector3::zero(), Vector3::back()); }
};

TEST_F(StatusEffects, IceSlowsForOneSecondAndEachIceHitRestartsTheFreeze) {
  HitWith(BulletTags::Ice);
  EXPECT_FLOAT_EQ(enemy->iceSpeedMultiplier, 0.8f);
  Advance(0.5f);
  // Without a restart the freeze would end 1 second after the first hit. Being slowed at 1.3 s
  // proves the renewal, and at 1.6 s, 1.1 s after this hit, the speed is back.
  HitWith(BulletTags::Ice);
  Advance(0.8f);  // 1.3 s after the first, 0.8 s after the second
  EXPECT_FLOAT_EQ(enemy->iceSpeedMultiplier, 0.8f);
  Advance(0.3f);
  EXPECT_FLOAT_EQ(enemy->iceSpeedMultiplier, 1.f);
}

TEST_F(StatusEffects, FireParticleStaysUntilOnePeriodAfterTheLatestFireHit) {
  HitWith(BulletTags::Fire);
  EXPECT_TRUE(effects->fireEffectParticle->activeSelf());
  Advance(0.5f);
  // The timer of the first hit must not switch off what this one renewed: the particle is still on
  // at 1.2 s and off at 1.6 s, which is 1.1 s after the latest hit.
  HitWith(BulletTags::Fire);
  Advance(0.7f);  // the first period is over, the second is not
  EXPECT_TRUE(effects->fireEffectParticle->activeSelf());
  Advance(0.4f);
  EXPECT_FALSE(effects->fireEffectParticle->activeSelf());
}

TEST_F(StatusEffects, FifthLightningHitStunsForThreeSecondsAndLightningIsIgnoredDuringTheCooldown) {
  // Five hits make a full charge, so each adds a fifth and the fourth leaves the fill at 0.8.
  for (int i = 1; i <= 4; ++i) {
    HitWith(BulletTags::Electric);
    EXPECT_NEAR(effects->lightningFill->fillAmount(), 0.2f * static_cast<float>(i), 1e-5f);
    EXPECT_TRUE(bar->activeSelf());
  }
  EXPECT_FALSE(enemy->lightningStunned);
  // The fifth hit spends the charge within the call: the counter returns to 0, the bar hides and
  // the stun begins.
  HitWith(BulletTags::Electric);
  EXPECT_TRUE(enemy->lightningStunned);
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_TRUE(effects->lightningStunParticle->activeSelf());
  EXPECT_EQ(enemy->lightningCounter, 0);
  Advance(2.9f);
  EXPECT_TRUE(enemy->lightningStunned);
  Advance(0.2f);
  EXPECT_FALSE(enemy->lightningStunned);
  EXPECT_FALSE(effects->lightningStunParticle->activeSelf());
  HitWith(BulletTags::Electric);  // 3.1 s after the shock: still cooling down
  EXPECT_EQ(enemy->lightningCounter, 0);
  // At 5.1 s after the shock the cooldown is over. The next hit counts as 1, so the ignored one
  // left no charge behind.
  Advance(2.0f);
  HitWith(BulletTags::Electric);
  EXPECT_EQ(enemy->lightningCounter, 1);
}

TEST_F(StatusEffects, ShockRaisesAShortCooldownToTheStunForGood) {
  // Shorter than the stun, this would let new charge build up while the enemy is still stunned, so
  // the shock raises the field itself to 3.
  enemy->postLightningCooldown = 1.f;
  for (int i = 0; i < 5; ++i) HitWith(BulletTags::Electric);
  EXPECT_FLOAT_EQ(enemy->postLightningCooldown, 3.f);
}

TEST_F(StatusEffects, LightningOnAnEnemyThatIsNotReadyDoesNothing) {
  enemy->lightningReadyEnemy = false;
  HitWith(BulletTags::Electric);
  EXPECT_EQ(enemy->lightningCounter, 0);
  EXPECT_FALSE(bar->activeSelf());
}

TEST_F(StatusEffects, HitFlashOfAZeroDurationAppliesTheCurveEnd) {
  // With no time to play the curve, its end value 1 has to apply within the hit and gives the full
  // target colour. Progress cannot be worked out as elapsed time over duration here.
  enemy->flashEffectDuration = 0.f;
  enemy->flashEffectCurve = AnimationCurve::Constant(0.f, 1.f, 1.f);
  enemy->flashTargetColor = Color::white();
  MakeGroup({enemy}, true);  // flashes need a group that allows them
  HitWith(BulletTags::None);
  EXPECT_EQ(enemy->rend->ResolvedColor(0, "_EmissionColor"), Color::white());
}

// A sticky enemy killed by an arrow stuck in `limb`: the throw has happened.
class StickyDeath : public EnemyScene {
 protected:
  PlainEnemy* enemy = nullptr;
  Rigidbody* limb = nullptr;
  BulletInGame* arrow = nullptr;

  void SetUp() override {
    EnemyScene::SetUp();
    Templates::Register("pin", [](GameObject& root) {
      // A kinematic body stays where it is put, so a limb jointed to it is held in place.
      root.AddComponent<Rigidbody>()->SetIsKinematic(true);
      auto* joint = root.AddComponent<ConfigurableJoint>();
      root.AddComponent<EnemySticky>()->stickJoint = Ref<ConfigurableJoint>(joint);
    });
    tuning->enemyStickTemplate = "pin";
    enemy = MakeEnemy(Vector3(0, 0, 20), [](PlainEnemy& e) { e.stickyOnDeath = true; });
    limb = GameObject::Create("limb", enemy->transform())->AddComponent<Rigidbody>();
    // With gravity off, the fall seen in the throw test comes from the enemy's own handling of the
    // limb.
    limb->SetUseGravity(false);
    arrow = GameObject::Create("arrow")->AddComponent<BulletInGame>();
    arrow->attachedRb = Ref<Rigidbody>(limb);
    engine.Tick();
    // The kill has to come first, since StickyArrows throws a dead enemy; it takes the limb from
    // the arrow's attachedRb.
    enemy->Hit(Arrow(3), Vector3::zero(), Vector3::back());
    enemy->StickyArrows(arrow, Vector3(0, 0, 1));
  }
};

TEST_F(StickyDeath, TheStruckLimbIsMadeHeavyAndHeldOnItsThrow) {
  ASSERT_NE(limb->GetComponent<StickyLimb>(), nullptr);
  EXPECT_FLOAT_EQ(limb->mass(), 15.f);
  EXPECT_FLOAT_EQ(limb->angularDrag(), 30.f);
  // The strike direction (0, 0, 1) gets an equal upward part and is normalised, so at speed 10 the
  // z part is about 7.07.
  const Vector3 throwDir = Vector3(0, 1, 1).normalized();
  EXPECT_NEAR(enemy->killingVel.z, throwDir.z * 10.f, 1e-4f);
  // If this were accepted, the sideways direction would bring the z part down to 0.
  enemy->StickyArrows(arrow, Vector3(1, 0, 0));  // once per enemy
  EXPECT_NEAR(enemy->killingVel.z, throwDir.z * 10.f, 1e-3f);
  Advance(0.5f);
  EXPECT_NEAR(limb->velocity().z, throwDir.z * 10.f, 1e-3f);
  EXPECT_LT(limb->velocity().y, throwDir.y * 10.f);  // falling ever faster
}

TEST_F(StickyDeath, ThreePinsAreAllowedAndAFourthIsRefused) {
  // The same limb is used each time, so the limit counts pins and not different limbs.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(enemy->StickOnce(limb, Vector3(0, 1, 25), Vector3::back()));
  EXPECT_FALSE(enemy->StickOnce(limb, Vector3(0, 1, 25), Vector3::back()));
  EXPECT_TRUE(enemy->rbToRot.empty());
}

TEST_F(StickyDeath, APinnedEnemyStaysAndAnUnpinnedOneIsDestroyedAfterItsShrink) {
  // Dies with the same flag but is never pinned, which shows that the pin is what keeps the first
  // enemy in the scene.
  PlainEnemy* other = MakeEnemy(Vector3(3, 0, 20), [](PlainEnemy& e) { e.stickyOnDeath = true; });
  engine.Tick();
  other->InstantKill();
  ASSERT_TRUE(enemy->StickOnce(limb, Vector3(0, 1, 25), Vector3::back()));
  Ref<PlainEnemy> pinned(enemy), unpinned(other);
  Advance(3.2f);
  EXPECT_TRUE(unpinned);  // still shrinking
  Advance(0.6f);
  EXPECT_TRUE(pinned);
  EXPECT_TRUE(pinned->gameObject()->activeSelf());
  EXPECT_FALSE(unpinned);
}

}  // namespace
}  // namespace enemy_testing
