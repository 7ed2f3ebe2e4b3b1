/*
 * Fires one arrow from the origin at an enemy six units ahead and checks where the arrow ends up
 * after the kill. The fixture prepares the pool, Enemy places the target, Shoot sends the arrow,
 * and each test then simulates 0.4 seconds. Only the enemy's arrowApplyForceOnDeath flag differs
 * between the two tests, so it alone decides between an arrow held in stuckArrows and one back in
 * the pool.
 */
#include <gtest/gtest.h>

#include "tests/game/enemies/EnemyScene.h"
#include "tests/game/runner/RunnerScene.h"

namespace runner_testing {
namespace {

constexpr int kEnemyLayer = 9;

// An arrow of tier 3 (damage 100) kills an enemy of count 10 on contact.
class ArrowKillsEnemy : public enemy_testing::EnemyScene {
 protected:
  ObjectPoolerBullet* pool = nullptr;

  void SetUp() override {
    EnemyScene::SetUp();
    RunnerScene::RegisterArrowTemplates();
    pool = RunnerScene::MakePool();
    engine.StepFrames(6);
  }

  EnemyBase* Enemy(bool applyForceOnDeath) {
    EnemyBase* enemy = MakeEnemy(Vector3(0, 0, 6), [applyForceOnDeath](enemy_testing::PlainEnemy& e) {
      e.recycleOnStick = true;  // a stick would pool the arrow at once
      e.arrowApplyForceOnDeath = applyForceOnDeath;
      e.stickArrowScale = 2.f;
    });
    enemy->gameObject()->SetLayer(kEnemyLayer);
    engine.Tick();
    return enemy;
  }

  BulletInGame* Shoot() {
    BulletInGame* arrow = pool->SpawnBulletParrentFromPool(Vector3::zero(), Quaternion::identity());
    arrow->transform()->SetPosition(Vector3::zero());
    arrow->transform()->SetRotation(Quaternion::identity());
    // The mask has only bit 9 set, the layer Enemy puts its object on. Both use kEnemyLayer, so
    // they have to change together.
    arrow->enemyLayerMask = 1 << kEnemyLayer;
    arrow->Init(std::make_shared<BulletInMagazine>(3, BulletTags::None), nullptr);
    arrow->Shoot(Vector3::forward(), false, {});
    return arrow;
  }
  // Compares raw pointers with the queue's entries, so it answers for this very arrow and not for
  // another one of the same tier.
  bool InPool(BulletInGame* arrow) const {
    for (const auto& b : pool->bulletParrentQueue)
      if (b.get() == arrow) return true;
    return false;
  }
};

TEST_F(ArrowKillsEnemy, AKillOnAnEnemyWithoutDeathForceHandsItTheArrowInsteadOfAStick) {
  EnemyBase* enemy = Enemy(false);
  BulletInGame* arrow = Shoot();
  engine.Simulate(0.4);
  EXPECT_TRUE(enemy->IsDead());
  EXPECT_FALSE(InPool(arrow)) << "kept by the enemy, not recycled by a stick";
  ASSERT_EQ(enemy->stuckArrows.size(), 1u);
  EXPECT_EQ(enemy->stuckArrows.front().get(), arrow);
  EXPECT_TRUE(arrow->isStuck);
  EXPECT_NEAR(arrow->transform()->lossyScale().x, 2.f, 1e-4f) << "scaled by the enemy's stick scale";
}

TEST_F(ArrowKillsEnemy, AKillOnAnEnemyWithDeathForceSticksTheArrow) {
  EnemyBase* enemy = Enemy(true);
  BulletInGame* arrow = Shoot();
  engine.Simulate(0.4);
  EXPECT_TRUE(enemy->IsDead());
  EXPECT_TRUE(enemy->stuckArrows.empty());
  EXPECT_TRUE(InPool(arrow)) << "the stick recycled it";
}

}  // namespace
}  // namespace runner_testing
