/*
 * Puts a ragdoll boss through counted hits, arrows in single muscles, the mode with several bosses
 * and a walk to the camera. Hit lowers the count or kills at once, while an arrow in a killing
 * muscle throws the boss and makes it dead only for the length of the flight. A GunChanger in the
 * scene holds the switches that choose between these outcomes, and a test sets those it needs
 * before it places the boss.
 */
#include <gtest/gtest.h>

#include "PuppetEnemyScene.h"
#include "game/enemies/StupidBoss.h"
#include "game/enemies/StupidLimb.h"
#include "game/runner/GunChanger.h"

namespace enemy_testing {
namespace {

class RagdollBoss : public PuppetEnemyScene {
 protected:
  // Tests that leave this alone rely on its defaults, under which the first hit kills and an arrow
  // in a killing muscle throws.
  GunChanger* guns = nullptr;
  Camera* camera = nullptr;
  void SetUp() override {
    PuppetEnemyScene::SetUp();
    guns = GameObject::Create("guns")->AddComponent<GunChanger>();
    GameObject* cam = GameObject::Create("camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    cam->transform()->SetPosition(Vector3(0, 2, -2));
  }
  // Runs half a second after placing, so the boss has started when it is returned. Values it reads
  // at its start must be set before this call.
  StupidBoss* Boss(Vector3 at = Vector3(0, 0, 10)) {
    StupidBoss* boss = Place<StupidBoss>("Boss_Ragdoll", at);
    Advance(0.5f);
    return boss;
  }
  void StickInto(StupidBoss* boss, const std::string& muscle) {
    Muscle& m = MuscleOf(boss->puppet.get(), muscle);
    boss->Stick(StuckArrow(m.rigidbody.get()), m.rigidbody.get(), m.rigidbody->position(), Vector3::back());
  }
};

TEST_F(RagdollBoss, WithInstaKillTheFirstCountedHitKillsAndItStaysALimpRagdoll) {
  StupidBoss* boss = Boss();
  EXPECT_TRUE(boss->Hit(Arrow(0), Vector3(0, 2, 10), Vector3::back()));
  EXPECT_EQ(boss->CurrentState(), EnemyBase::State::Dead);
  EXPECT_EQ(boss->puppet->state(), PuppetState::Dead);
  EXPECT_TRUE(boss->Hit(Arrow(0), Vector3(0, 2, 10), Vector3::back())) << "a dead boss answers true";
  const Ref<StupidBoss> ref(boss);
  // The basic puppet enemy is gone within 2.25 seconds of its death, so three seconds would show a
  // boss that vanishes in the same way.
  Advance(3.f);
  EXPECT_TRUE(ref) << "it does not vanish";
}

TEST_F(RagdollBoss, WithoutInstaKillHitsShrinkItAndItsSpring) {
  guns->bossInstaKill = false;
  StupidBoss* boss = Boss();
  const float spring = boss->puppet->muscleSpring;
  EXPECT_FALSE(boss->Hit(Arrow(3), Vector3(0, 2, 10), Vector3::back()));  // 100 of 400
  EXPECT_EQ(boss->GetCurrentCount(), 300);
  const float s = boss->transform()->localScale().x;
  EXPECT_LT(s, 2.2f);
  EXPECT_GT(boss->puppet->muscleSpring, 0.f) << "the start spring was taken, so a hit cannot zero it";
  EXPECT_NEAR(boss->puppet->muscleSpring, s * s * spring, 1e-2f);
}

TEST_F(RagdollBoss, AnArrowInAKillingMuscleKnocksItFlyingOnceAndItRecovers) {
  StupidBoss* boss = Boss();
  StickInto(boss, "head");
  EXPECT_TRUE(boss->isDead());
  EXPECT_EQ(boss->puppet->state(), PuppetState::Dead);
  const Vector3 vel = boss->hitVel;
  StickInto(boss, "spine");  // a second killing strike during the flight
  // A restarted flight would overwrite hitVel, so the unchanged value proves that the second
  // strike was ignored.
  EXPECT_EQ(boss->hitVel, vel) << "the flight is not restarted";
  Advance(1.2f);
  EXPECT_FALSE(boss->isDead());
  EXPECT_NE(boss->puppet->state(), PuppetState::Dead) << "alive again; thrown that far, its balance takes over";
}

TEST_F(RagdollBoss, ABossKilledDuringItsFlightStaysLimp) {
  StupidBoss* boss = Boss();
  StickInto(boss, "head");
  boss->InstantKill();
  // The flight is over within 1.2 seconds, so its end has passed by now and has not revived a boss
  // that was killed outright.
  Advance(1.5f);
  EXPECT_EQ(boss->puppet->state(), PuppetState::Dead);
}

TEST_F(RagdollBoss, WithTheSwitchOffAKillingMuscleOnlyPushesAndALimbForwardsItsHit) {
  guns->bossDusme = false;
  StupidBoss* boss = Boss();
  StickInto(boss, "head");
  EXPECT_FALSE(boss->isDead());
  EXPECT_TRUE(boss->isPushedBack);
  guns->bossDusme = true;
  // The limb is added by hand to the muscle's body and tied to the puppet by its index. Its Hit
  // takes only a direction, so it has to find the boss itself.
  auto* limb = MuscleOf(boss->puppet.get(), "spine").rigidbody->gameObject()->AddComponent<StupidLimb>();
  limb->index = boss->puppet->FindMuscle("spine");
  limb->Hit(Vector3::back());
  EXPECT_TRUE(boss->isDead()) << "the limb's hit reached the boss";
}

TEST_F(RagdollBoss, MultipleBossModeSharesTheFactorsOnceForABossStraightInAGroup) {
  shooter->multipleBossActive = true;
  StupidBoss* boss = Boss();
  EXPECT_NEAR(boss->forceMlp, 1.4f / 120.f, 1e-6f);
  boss->Init();  // a crowd's initialisation after the start shares nothing more
  // Sharing a second time would give 1.4 / 14400 instead of 1.4 / 120, so Init has to remember
  // that it was done.
  EXPECT_NEAR(boss->forceMlp, 1.4f / 120.f, 1e-6f);
  EXPECT_NEAR(boss->unpinMlpCamFollow, 1.f / 120.f, 1e-6f);
  guns->ringCount = 0;  // no rings: nothing to divide by
  StupidBoss* other = Boss(Vector3(5, 0, 10));
  EXPECT_FLOAT_EQ(other->forceMlp, 1.4f);
}

TEST_F(RagdollBoss, WalksStraightAtTheCameraAndStopsThreeUnitsShort) {
  StupidBoss* boss = Boss(Vector3(0, 0, 12));
  boss->StartWalking(Vector2(1.f, 1.f), 0.f);
  Advance(8.f);
  Vector3 flat = camera->transform()->position() - boss->enemyRb->position();
  // The stop distance counts on the ground only; the camera's height of 2 would otherwise lengthen
  // it.
  flat.y = 0.f;
  EXPECT_NEAR(flat.magnitude(), 3.f, 0.1f);
}

}  // namespace
}  // namespace enemy_testing
