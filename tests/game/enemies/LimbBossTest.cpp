/*
 * Tests the boss whose limbs each carry hit points. Damage to a limb is passed on to the limbs
 * that share its health, and a limb that runs out cuts its muscle and whatever hangs on it from
 * the puppet. Losing the vital joints kills the boss, while losing legs only changes how it walks.
 * Most tests place the boss with Make, which simulates long enough for limbs and puppet to be set
 * up, then reach single limbs by muscle name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PuppetEnemyScene.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/BossWalkInput.h"
#include "game/enemies/EnemyBoss.h"
#include "game/enemies/EnemyBossLimb.h"
#include "game/enemies/EnemyBossLimbController.h"
#include "support/LogCapture.h"

namespace enemy_testing {
namespace {

class LimbBoss : public PuppetEnemyScene {
 protected:
  EnemyBossLimbController* controller = nullptr;
  EnemyBoss* boss = nullptr;
  Puppet* puppet = nullptr;
  std::vector<std::string> journal;

  void Make() {
    controller = Place<EnemyBossLimbController>("Boss_Limb", Vector3(0, 0, 12));
    ASSERT_NE(controller, nullptr);
    boss = controller->enemyChar.get();
    puppet = boss->enemyPuppet.get();
    Advance(0.3f);
  }
  // Goes through the puppet's muscle index, which is how the controller finds its limbs. The limb
  // can still be looked up after it was severed.
  EnemyBossLimb* Limb(const std::string& muscle) { return controller->LimbOf(puppet->FindMuscle(muscle)); }
};

TEST_F(LimbBoss, LabelsShowTheHitPointsInTensAndASharingLimbShowsTheTotal) {
  Make();
  EnemyBossLimb* head = Limb("head");
  EnemyBossLimb* spine = Limb("spine");
  EXPECT_EQ(spine->health, 450) << "its own 300 and the head's 150";
  struct Case {
    int health;
    const char* label;
  };
  GameObject* labels = GameObject::Create("labels");
  head->text = Ref<WorldText>(labels->AddComponent<WorldText>());
  // The label is the health divided by 10 with the remainder dropped: 9 gives 0 and 155 gives 15.
  for (const Case c : {Case{9, "0"}, Case{10, "1"}, Case{155, "15"}}) {
    head->SetHealth(c.health);
    EXPECT_EQ(head->text->text(), c.label) << c.health;
  }
  // Setting health directly stays with the head. Only damage is passed on, so the spine goes from
  // its untouched 450 to 410.
  head->SetHealth(150);
  head->GetDamaged(40);
  EXPECT_EQ(head->health, 110);
  EXPECT_EQ(spine->health, 410) << "the spine shares the head's damage";
}

TEST_F(LimbBoss, CuttingTheVitalJointsKillsTheBossOnceAndItsGroupCountsIt) {
  Make();
  int deaths = 0;
  auto connection1 = boss->onDie.Add([&](EnemyBoss*) { ++deaths; });
  auto connection2 = puppet->onMuscleDisconnected.Add([&](const Muscle& m) { journal.push_back(m.name); });
  // Far more than the spine's 450, so this one call cuts it.
  Limb("spine")->GetDamaged(10000);
  // Its immediate children first, each with what hangs on it, then the limb itself; with the
  // vital joints gone the hips (muscle 0) die too and take the rest.
  ASSERT_GE(journal.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 7),
            (std::vector<std::string>{"head", "upperarm_l", "forearm_l", "hand_l", "upperarm_r", "forearm_r", "hand_r"}));
  // Once each, even though these could be reached both by the spine's own death and by that of the
  // hips.
  for (const char* m : {"spine", "hips", "thigh_l", "foot_r"})
    EXPECT_EQ(std::count(journal.begin(), journal.end(), m), 1) << m;
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(boss->isDead);
  EXPECT_TRUE(Limb("head")->isSevered);
  EXPECT_EQ(Limb("head")->health, 0);
  boss->Die();
  EXPECT_EQ(deaths, 1);
  Advance(0.1f);
  EXPECT_FALSE(Limb("spine")->gameObject()->activeSelf()) << "hidden 0.03 s after its death";
}

TEST_F(LimbBoss, OneLegLimpsBothLegsCrawl) {
  Make();
  BossWalkInput* walk = boss->walkInput.get();
  // Losing the shin is enough to count the left leg as lost; the sign of legVal tells the side.
  Limb("shin_l")->GetDamaged(1000);
  EXPECT_FLOAT_EQ(walk->legVal, -1.f);
  EXPECT_FLOAT_EQ(walk->crawling, 0.f);
  Limb("thigh_r")->GetDamaged(1000);
  // Crawling is blended in, not switched: it is part way after 0.3 s and complete by 0.8 s.
  Advance(0.3f);
  EXPECT_GT(walk->crawling, 0.2f);
  EXPECT_LT(walk->crawling, 0.8f);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(walk->crawling, 1.f);
  EXPECT_FALSE(boss->isDead) << "legs are not vital";
}

TEST_F(LimbBoss, ACycleOfSharedDamageInContentIsRefused) {
  testing_support::LogCapture log;
  GameObject* root = GameObject::Create("limbs");
  // Inactive while the links are made, so both limbs already point at each other when they start
  // and look for loops.
  root->SetActive(false);
  auto* a = GameObject::Create("a", root->transform())->AddComponent<EnemyBossLimb>();
  auto* b = GameObject::Create("b", root->transform())->AddComponent<EnemyBossLimb>();
  a->health = 10;
  b->health = 20;
  a->otherLimbsToHealth.emplace_back(b);
  b->otherLimbsToHealth.emplace_back(a);
  root->SetActive(true);
  Advance(0.1f);
  EXPECT_TRUE(log.Contains("the link is refused"));
  b->GetDamaged(5);  // would pass back and forth without end
  a->GetDamaged(1);
  const auto lists = [](EnemyBossLimb* x, EnemyBossLimb* y) {
    return std::any_of(x->otherLimbsToHealth.begin(), x->otherLimbsToHealth.end(), [y](const auto& l) { return l.get() == y; });
  };
  // The two answers must differ, so exactly one link survives. Neither none nor both would pass.
  EXPECT_NE(lists(a, b), lists(b, a)) << "one direction of the loop is kept";
  // With one link left, the hits of 5 and 1 cost at most 5 + 5 + 1 = 11 of the 30 points.
  EXPECT_GT(a->health + b->health, 0);
}

TEST_F(LimbBoss, ArrowContactsCountOnlyInTheShootingPhaseAndOncePerArrow) {
  Make();
  EnemyBossLimb* hand = Limb("hand_l");
  const int start = hand->health;
  Muscle& m = MuscleOf(puppet, "hand_l");
  BulletInGame* arrow = StuckArrow(nullptr, 0);
  auto* tip = arrow->gameObject()->AddComponent<SphereCollider>();
  tip->SetRadius(0.05f);
  // The contact is put together by hand and handed straight to the controller, so no physics step
  // decides when or how often it arrives.
  Collision contact;
  contact.collider = tip;
  contact.rigidbody = arrow->rb.get();
  contact.gameObject = arrow->gameObject();
  const MuscleCollision c{m.index, &contact, false};
  controller->OnMuscleCollision(c);
  EXPECT_EQ(hand->health, start) << "in the run arrows do no limb damage";
  states->CurrentState = GameStatesController::State::FPS;
  controller->OnMuscleCollision(c);
  // The same arrow again with no time passed, as when one arrow touches in several contacts. After
  // the half second below, it counts anew.
  controller->OnMuscleCollision(c);
  EXPECT_EQ(hand->health, start - 1) << "one arrow, one hit";
  Advance(0.5f);
  controller->OnMuscleCollision(c);
  EXPECT_EQ(hand->health, start - 2);
}

TEST_F(LimbBoss, WalksAtTheShooterAndReportsAStopWhereItMayAttack) {
  Make();
  int stops = 0;
  auto connection3 = boss->walkInput->onStopped.Add([&] { ++stops; });
  shooter->transform()->SetPosition(Vector3(0, 0, 0));
  boss->StartWalking();
  EXPECT_EQ(puppet->mode(), PuppetMode::Kinematic);
  // The boss starts at z 12 and must come past z 6 on its way to the shooter at z 0, stopping at
  // least once.
  Advance(12.f);
  EXPECT_GE(stops, 1);
  EXPECT_LT(boss->walkInput->controller->transform()->position().z, 6.f);
  boss->OnPlayerKilled();
  // Stops are compared with this number, since some were already counted during the approach.
  const int before = stops;
  Advance(5.f);
  EXPECT_EQ(stops, before) << "no stop is reported once it may no longer attack";
}

}  // namespace
}  // namespace enemy_testing
