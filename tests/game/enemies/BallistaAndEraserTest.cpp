/*
 * Drives a ballista and an enemy eraser through whole scenes and checks what is left of them. The
 * ballista tests place one, let a tick start it, then hit it or move the player along z and read
 * its health, pieces and firing state. The eraser test builds a group and two bystander boxes,
 * then fires the board's damage report, which is what sets the eraser off. Time passes only
 * through ticks and Advance, so delayed effects show up only after those calls.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PuppetEnemyScene.h"
#include "game/enemies/BalistaHealth.h"
#include "game/enemies/BasicEnemy.h"
#include "game/enemies/EnemyEraserCollider.h"
#include "game/merge/GridMerge.h"
#include "game/runner/PlayerHealthController.h"

namespace enemy_testing {
namespace {

class Ballista : public PuppetEnemyScene {
 protected:
  // The tick lets the ballista start before a test reads it or changes its fields, so a value set
  // afterwards, such as damageByCount, is not overwritten by its start.
  BalistaHealth* Make(Vector3 at = Vector3(0, 0, 40)) {
    BalistaHealth* b = Place<BalistaHealth>("Ballista", at);
    engine.Tick();
    return b;
  }
};

struct BallistaCase {
  const char* name;
  bool byCount;
  int tier;
  int hits;
  int left;
};

class BallistaHits : public Ballista, public ::testing::WithParamInterface<BallistaCase> {};

TEST_P(BallistaHits, HitPointsFallByCountOrDamageAndNeverBelowZero) {
  const BallistaCase c = GetParam();
  BalistaHealth* b = Make();
  b->damageByCount = c.byCount;
  bool last = false;
  // Only the answer of the final hit is kept, so the check on it covers the destroying hit in the
  // cases that end at 0.
  for (int i = 0; i < c.hits; ++i) last = b->Hit(Arrow(c.tier), Vector3::zero(), Vector3::back());
  EXPECT_EQ(b->currentHealth, c.left);
  EXPECT_TRUE(last) << "a counted hit answers true, the destroying one too";
  EXPECT_EQ(b->isDead, c.left == 0);
  if (c.left == 0) {
    EXPECT_FALSE(b->Hit(Arrow(0), Vector3::zero(), Vector3::back())) << "a destroyed ballista takes no hits";
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_FALSE(b->fireBehaviour->isFiring);
  }
}

// Health starts at 10. By count, each arrow takes 1 whatever its tier, so nine tier 3 arrows leave
// 1. By damage, a tier 1 arrow takes 3, so two leave 10 - 6 = 4, while one tier 3 arrow takes more
// than 10 and the result stops at 0.
INSTANTIATE_TEST_SUITE_P(Cases, BallistaHits,
                         ::testing::Values(BallistaCase{"tenthArrowByCount", true, 3, 10, 0},
                                           BallistaCase{"nineByCount", true, 3, 9, 1},
                                           BallistaCase{"damage", false, 1, 2, 4},
                                           BallistaCase{"overkill", false, 3, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ballista, BumpsOncePerCooldownAndBurstsIntoPiecesThatVanish) {
  BalistaHealth* b = Make();
  b->Hit(Arrow(0), Vector3::zero(), Vector3::back());
  EXPECT_FALSE(b->canHitBump);
  Advance(0.1f);
  EXPECT_TRUE(b->canHitBump);
  // Copied before the destroying hit so that the test can follow each piece by its own reference,
  // whatever becomes of the ballista and its list.
  std::vector<Ref<Collider>> pieces = b->onExplodePieces;
  b->Hit(Arrow(3), Vector3::zero(), Vector3::back());
  for (auto& p : pieces) {
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->gameObject()->activeInHierarchy()) << "thrown off, not hidden with the ballista";
    EXPECT_GT(p->attachedRigidbody()->velocity().y, 0.f);
  }
  Advance(2.5f);
  for (auto& p : pieces) EXPECT_FALSE(p) << "gone after their vanish delay";
}

TEST_F(Ballista, FiresWhenThePlayerComesNearAndStopsOncePassed) {
  BalistaHealth* b = Make(Vector3(0, 0, 30));
  EnemyBalistaFireBehaviour* fire = b->fireBehaviour.get();
  Advance(0.5f);
  EXPECT_FALSE(fire->isFiring) << "30 units away";
  // The player is now 10 short of the ballista at z 30, and 0.3 s is enough for it to notice.
  player->transform()->SetPosition(Vector3(0, 0, 20));
  Advance(0.3f);
  EXPECT_TRUE(fire->isFiring);
  GameObject* shot = fire->FireEvent();
  ASSERT_NE(shot, nullptr);
  EXPECT_NEAR(shot->GetComponent<Rigidbody>()->velocity().magnitude(), fire->arrowSpeed, 1e-4f);
  // Six units beyond the ballista; the wait leaves time for the firing to wind down.
  player->transform()->SetPosition(Vector3(0, 0, 36));
  Advance(3.f);
  EXPECT_FALSE(fire->isFiring);
}

class Eraser : public PuppetEnemyScene {};

TEST_F(Eraser, ErasedEnemiesDieForTheirGroupAndLeaveTheKillLine) {
  GridMerge* board = GameObject::Create("board")->AddComponent<GridMerge>();
  GameObject* groupObject = Templates::Instantiate("EnemyGroup_Basic", Vector3(0, 0, 20), Quaternion::identity(), nullptr);
  auto* group = groupObject->GetComponent<EnemyGroup>();
  // Set before the first frame. A group waiting for the board would initialise on the same report
  // that sets off the eraser, and its enemies could not be counted as alive beforehand.
  group->initType = EnemyGroup::InitType::Creation;
  GameObject* outside = GameObject::Create("outside");
  outside->SetLayer(9);
  outside->transform()->SetPosition(Vector3(10, 1, 20));
  outside->AddComponent<BoxCollider>();
  GameObject* keep = GameObject::Create("keep");
  keep->transform()->SetPosition(Vector3(0, 1, 20));
  keep->AddComponent<BoxCollider>();  // inside, but on a layer that is not erased
  GameObject* eraserObject = Templates::Instantiate("Enemy_Eraser", Vector3(0, 0, 20), Quaternion::Euler(0, 45, 0), nullptr);
  auto* eraser = eraserObject->GetComponent<EnemyEraserCollider>();
  eraser->boxSize = Vector3(6, 4, 6);
  Advance(0.3f);
  // All three still stand although the eraser has existed for 0.3 s: it waits for the board's
  // report.
  ASSERT_EQ(group->aliveEnemies.size(), 3u);
  int reports = 0;
  auto connection1 = group->onAllDead.Add([&](EnemyGroup*) { ++reports; });
  board->onDamageRegistered.Invoke();
  Advance(0.1f);
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(group->aliveEnemies.empty());
  // A scene may have no health controller, and then there is no kill line to look at. Entries may
  // remain in the list, but each must be an empty reference.
  if (PlayerHealthController* health = PlayerHealthController::I())
    EXPECT_TRUE(std::none_of(health->killers.begin(), health->killers.end(), [](const Ref<Behaviour>& e) { return bool(e); }))
        << "the kill line no longer reads them";
  EXPECT_EQ(groupObject->transform()->childCount(), 0) << "each enemy went whole, limbs and all";
  EXPECT_TRUE(Ref<GameObject>(keep));
  EXPECT_TRUE(Ref<GameObject>(outside)) << "outside the world-aligned box";
}

}  // namespace
}  // namespace enemy_testing
