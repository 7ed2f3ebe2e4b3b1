/*
 * Checks how an enemy keeps track of the arrows stuck in it, that its death runs once, and how a
 * shield stands in for it. Arrows are pooled and fired again, so an entry made by Stick can
 * outlive the arrow's stay; Reuse creates such stale entries. When the enemy vanishes it gives
 * back the visuals of the arrows still in it and must leave the others alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EnemyScene.h"
#include "game/enemies/IEnemyShield.h"
#include "game/merge/BulletMergeVisual.h"
#include "game/runner/BulletInGame.h"

namespace enemy_testing {
namespace {

// A shield that records what reaches it.
class FakeShield : public Behaviour, public IEnemyShield {
 public:
  // The answer is set by the test, so it can tell the shield's result from one the enemy worked
  // out itself.
  bool Hit(std::shared_ptr<BulletInMagazine>, Vector3, Vector3) override {
    ++hits;
    return answer;
  }
  void SetCount(int newCount) override { count = newCount; }
  int hits = 0;
  int count = 0;
  bool answer = false;
};

class StuckArrows : public EnemyScene {
 protected:
  // The arrow gets a visual of its own, because that is what a vanishing enemy gives back and what
  // a later use of the arrow replaces.
  BulletInGame* StuckArrow(Rigidbody* into) {
    auto* arrow = GameObject::Create("arrow")->AddComponent<BulletInGame>();
    arrow->visual = Ref<BulletMergeVisual>(GameObject::Create("visual")->AddComponent<BulletMergeVisual>());
    arrow->isStuck = true;
    arrow->attachedRb = Ref<Rigidbody>(into);
    return arrow;
  }
  // What pooling and firing again does to an arrow: a new visual, stuck somewhere else.
  void Reuse(BulletInGame* arrow, Rigidbody* elsewhere) {
    // The flag ends up true again, so isStuck alone cannot reveal the reuse; only the visual and
    // the attached body differ from before.
    arrow->isStuck = false;
    arrow->visual = Ref<BulletMergeVisual>(GameObject::Create("visual2")->AddComponent<BulletMergeVisual>());
    arrow->isStuck = true;
    arrow->attachedRb = Ref<Rigidbody>(elsewhere);
  }
};

TEST_F(StuckArrows, AVanishingEnemyGivesBackOnlyTheVisualsOfArrowsStillInIt) {
  PlainEnemy* enemy = MakeEnemy();
  engine.Tick();
  BulletInGame* kept = StuckArrow(enemy->enemyRb.get());
  BulletInGame* reused = StuckArrow(enemy->enemyRb.get());
  enemy->Stick(kept, enemy->enemyRb.get(), Vector3::zero(), Vector3::back());
  enemy->Stick(reused, enemy->enemyRb.get(), Vector3::zero(), Vector3::back());
  auto* wall = GameObject::Create("wall")->AddComponent<Rigidbody>();
  // Done after both arrows are on the enemy's list, which makes the second entry stale.
  Reuse(reused, wall);
  BulletMergeVisual* onTheBow = reused->visual.get();
  enemy->InstantKill();
  Advance(2.f);
  EXPECT_FALSE(kept->visual) << "returned to the pool";
  EXPECT_EQ(reused->visual.get(), onTheBow) << "the reused arrow keeps the visual it now carries";
}

TEST_F(StuckArrows, TheStuckListDropsArrowsThatLeft) {
  PlainEnemy* enemy = MakeEnemy();
  engine.Tick();
  BulletInGame* first = StuckArrow(enemy->enemyRb.get());
  enemy->Stick(first, enemy->enemyRb.get(), Vector3::zero(), Vector3::back());
  Reuse(first, GameObject::Create("wall")->AddComponent<Rigidbody>());
  // If the entry of the departed arrow were kept, the list would hold four.
  for (int i = 0; i < 3; ++i) enemy->Stick(StuckArrow(enemy->enemyRb.get()), enemy->enemyRb.get(), Vector3::zero(), Vector3::back());
  EXPECT_EQ(enemy->stuckArrows.size(), 3u);
  for (size_t i = 0; i < enemy->stuckArrows.size(); ++i) EXPECT_TRUE(enemy->IsStillStuck(i));
}

TEST_F(StuckArrows, ASecondDieDoesNothing) {
  PlainEnemy* enemy = MakeEnemy();
  // The second member stays alive. A group that merely counted calls would reach two of two after
  // the repeated Die and report too early.
  EnemyGroup* group = MakeGroup({enemy, MakeEnemy(Vector3(2, 0, 20))}, true);
  int deaths = 0, reports = 0;
  auto connection1 = enemy->onDie.Add([&](EnemyBase*) { ++deaths; });
  auto connection2 = group->onAllDead.Add([&](EnemyGroup*) { ++reports; });
  BulletInGame* arrow = StuckArrow(enemy->enemyRb.get());
  enemy->Stick(arrow, enemy->enemyRb.get(), Vector3::zero(), Vector3::back());
  enemy->Die();
  enemy->Die();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(reports, 0);
  Advance(2.f);
  EXPECT_FALSE(arrow->visual);
  // The dead enemy is switched off and not destroyed, so its pointer may still be read here.
  EXPECT_FALSE(enemy->gameObject()->activeSelf());
}

TEST_F(StuckArrows, AShieldTakesTheHitsAndTheCountAndAPipeArrowKills) {
  PlainEnemy* enemy = MakeEnemy(Vector3(0, 0, 20), [](PlainEnemy& e) {
    // The shield has to be in place before the first tick, after which shieldedEnemy is expected
    // to be set.
    e.sheildBehaviour = Ref<Behaviour>(GameObject::Create("shield")->AddComponent<FakeShield>());
  });
  engine.Tick();
  auto* shield = static_cast<FakeShield*>(enemy->sheildBehaviour.get());
  EXPECT_TRUE(enemy->shieldedEnemy);
  // The whole 12 goes to the shield and the enemy keeps 1.
  enemy->SetCount(12);
  EXPECT_EQ(enemy->count, 1);
  EXPECT_EQ(shield->count, 12);
  shield->answer = true;
  // Arrow(3) would finish an enemy with a count of 1 if it got through, so the unchanged count
  // shows that the true came from the shield.
  EXPECT_TRUE(enemy->Hit(Arrow(3), Vector3::zero(), Vector3::back()));
  EXPECT_EQ(shield->hits, 1);
  EXPECT_EQ(enemy->GetCurrentCount(), 1) << "the enemy itself is not touched";
  BulletInGame* piped = StuckArrow(enemy->enemyRb.get());
  // With this set, Stick alone kills, without a Hit and in spite of the shield.
  piped->SetPostPipe(true);
  enemy->Stick(piped, enemy->enemyRb.get(), Vector3::zero(), Vector3::back());
  EXPECT_EQ(enemy->CurrentState(), EnemyBase::State::Dead);
  EXPECT_FALSE(shield->gameObject()->activeSelf()) << "the shield hides at death";
}

}  // namespace
}  // namespace enemy_testing
