/*
 * Checks the pool that lends arrow visuals by tier and arrow bodies from a separate queue.
 * Initialize splits a budget over the tiers and builds them across frames, so most tests step the
 * engine before they read the result. The tier queues and the budgets left are static maps that
 * outlive a pool object, while the body queue is read from the pool itself. Spawns take a visual
 * that is not in use, and returns make it available again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/runner/ObjectPoolerBullet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace quiver;

namespace {

struct BudgetCase {
  int count;
  int total;
  int expected;
};

class TierBudget : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(TierBudget, IsTheCeilingOfTheShareInSinglePrecision) {
  const BudgetCase c = GetParam();
  EXPECT_EQ(ObjectPoolerBullet::TierBudget(c.count, c.total, 500), c.expected);
}

// One of three gives 500 / 3 = 166.67, rounded up to 167. 30 of 40 is exactly 375, so a rounding
// error that lifts the product slightly would show as 376.
INSTANTIATE_TEST_SUITE_P(Cases, TierBudget,
                         ::testing::Values(BudgetCase{1, 3, 167}, BudgetCase{10, 40, 125}, BudgetCase{30, 40, 375},
                                           BudgetCase{0, 40, 0}, BudgetCase{0, 0, 0},  // all counts 0: not 0/0
                                           BudgetCase{40, 40, 500}));

constexpr int kTiers = 4;

class ObjectPoolerBulletTest : public ::testing::Test {
 protected:
  Engine engine;
  ObjectPoolerBullet* pool = nullptr;

  void SetUp() override {
    // The maps are static, so queues and budgets left by the previous test would otherwise change
    // the sizes seen here.
    ObjectPoolerBullet::PoolDictionary.clear();
    ObjectPoolerBullet::PoolToSpawnLeft.clear();
    for (int i = 0; i < kTiers; ++i)
      Templates::Register("Visual" + std::to_string(i), [](GameObject& root) { root.AddComponent<BulletMergeVisual>(); });
    // The body's rb is set by hand because the template is built in code; the body test reads it
    // to see whether a body is at rest.
    Templates::Register("Arrow", [](GameObject& root) {
      auto* arrow = root.AddComponent<BulletInGame>();
      arrow->rb = Ref<Rigidbody>(root.AddComponent<Rigidbody>());
    });
    pool = MakePool(3);
  }

  // The object stays inactive until its fields are set, so that what the pool does on activation,
  // such as making the bodies, sees the tiers, the body count and the template name.
  static ObjectPoolerBullet* MakePool(int bodies) {
    GameObject* go = GameObject::Create("ObjectPoolerBullet");
    go->SetActive(false);
    auto* p = go->AddComponent<ObjectPoolerBullet>();
    for (int i = 0; i < kTiers; ++i) p->Pools.push_back({i, "Visual" + std::to_string(i)});
    p->bulletParentCount = bodies;
    p->bulletTemplate = "Arrow";
    go->SetActive(true);
    return p;
  }
  // Only for a tier that has been built: operator[] would add an entry for a missing key, and
  // front() needs at least one element.
  static size_t QueueSize(int tier) { return ObjectPoolerBullet::PoolDictionary[tier].front().size(); }
  static int Left(int tier) { return ObjectPoolerBullet::PoolToSpawnLeft[tier]; }
  BulletMergeVisual* Spawn(int tier, Transform* parent = nullptr) {
    return pool->SpawnFromPool(tier, Vector3(0, 1, 0), Quaternion::identity(), parent);
  }
};

TEST_F(ObjectPoolerBulletTest, BuildPrewarmsOneTierPerFrameWithinItsBudget) {
  // The total is 40, so tier 0 gets 10 / 40 of 500 = 125 and tier 1 gets 375. In each, 25 visuals
  // are made up front and the rest is left for spawns: 100 and 350.
  pool->Initialize({10, 30, 0, 0});
  // The first tier is made inside the call, the rest one per frame.
  EXPECT_EQ(QueueSize(0), 25u);
  EXPECT_EQ(Left(0), 100);
  // Uses count() because a lookup with operator[] would create the very entry whose absence is
  // checked.
  EXPECT_EQ(ObjectPoolerBullet::PoolDictionary.count(1), 0u);
  EXPECT_FALSE(pool->isReady());
  // Three tiers are left after the first, at one per frame.
  engine.StepFrames(3);
  ASSERT_TRUE(pool->isReady());
  EXPECT_EQ(QueueSize(1), 25u);
  EXPECT_EQ(Left(1), 350);
  EXPECT_EQ(QueueSize(2), 0u);
  EXPECT_EQ(Left(2), 0);
  EXPECT_EQ(QueueSize(3), 0u);  // the last tier: on demand only
  EXPECT_EQ(Left(3), 100);

  // While the budget lasts each spawn grows the queue by one; then it is a fixed ring.
  for (int i = 0; i < 100; ++i) ASSERT_NE(Spawn(0), nullptr);
  EXPECT_EQ(QueueSize(0), 125u);
  EXPECT_EQ(Left(0), 0);
  // The queue holds 125 visuals and 100 are out, so 25 are still free and this spawn has no need
  // to grow it.
  Spawn(0);
  EXPECT_EQ(QueueSize(0), 125u);

  // The last tier gets 100 and no copies whatever its count; its count still weighs in the total.
  pool->Initialize({50, 0, 0, 50});
  engine.StepFrames(4);
  // Tier 0 has 50 of 100 counts, which gives 250, less the 25 made up front.
  EXPECT_EQ(Left(0), 250 - 25);
  EXPECT_EQ(QueueSize(3), 0u);
  EXPECT_EQ(Left(3), 100);
}

TEST_F(ObjectPoolerBulletTest, AllCountsZeroMakeOneVisualOnFirstSpawnAndReuseIt) {
  testing_support::LogCapture log;
  pool->Initialize({0, 0, 0, 0});
  engine.StepFrames(4);
  ASSERT_TRUE(pool->isReady());
  // The last tier is left out because its fixed 100 does not depend on the counts.
  for (int tier = 0; tier < kTiers - 1; ++tier) EXPECT_EQ(Left(tier), 0);
  BulletMergeVisual* first = Spawn(1);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(log.Contains("The queue [1] is empty"));
  pool->ReturnToPool(first->gameObject());
  EXPECT_EQ(Spawn(1), first) << "a returned visual is used again";
  // The visual made on demand joined the queue, and using it again did not add a second entry.
  EXPECT_EQ(QueueSize(1), 1u);
}

TEST_F(ObjectPoolerBulletTest, AVisualInUseIsNeverHandedOutAgain) {
  // Five visuals of budget for tier 0, but more arrows at once than that (a ring volley).
  pool->Initialize({1, 99, 0, 0});
  engine.StepFrames(4);
  ASSERT_EQ(QueueSize(0), 5u);
  ASSERT_EQ(Left(0), 0);
  std::vector<BulletMergeVisual*> live;
  for (int i = 0; i < 12; ++i) {
    BulletMergeVisual* v = Spawn(0);
    ASSERT_NE(v, nullptr);
    // The first five spawns can use the prepared visuals; the other seven must each get a new one,
    // since none has been returned.
    for (BulletMergeVisual* other : live) ASSERT_NE(v, other) << "spawn " << i << " took a live arrow's visual";
    live.push_back(v);
  }
  EXPECT_EQ(QueueSize(0), 12u) << "grown past the budget while every visual is shown";

  // Returned ones are taken before the queue grows again, whatever their place in line.
  pool->ReturnToPool(live[7]->gameObject());
  pool->ReturnToPool(live[2]->gameObject());
  BulletMergeVisual* a = Spawn(0);
  BulletMergeVisual* b = Spawn(0);
  // Either order is accepted, because which of the two is reached first depends on the queue's
  // position and not on the order of return.
  EXPECT_TRUE((a == live[2] && b == live[7]) || (a == live[7] && b == live[2]));
  EXPECT_EQ(QueueSize(0), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(live[i]->gameObject()->activeSelf());
}

TEST_F(ObjectPoolerBulletTest, CountListLongerOrShorterThanThePoolsStaysInBounds) {
  testing_support::LogCapture log;
  // Seven counts for four tiers. Were all seven summed, tier 0 would get 4 / 28 of 500, rounded up
  // to 72, and have 47 left instead of 100.
  pool->Initialize({4, 4, 4, 4, 4, 4, 4});
  engine.StepFrames(4);
  EXPECT_TRUE(pool->isReady());
  EXPECT_TRUE(log.Contains("extra counts are ignored"));
  EXPECT_EQ(Left(0), 100);  // 4 of the 16 counted: 125, less the 25 made at once

  // Tier 0 now holds the whole total, 8 of 8, so it gets all 500 and has 475 left after the first
  // 25.
  pool->Initialize({8});  // missing counts count as 0
  engine.StepFrames(4);
  EXPECT_EQ(QueueSize(0), 25u);
  EXPECT_EQ(Left(0), 475);
  EXPECT_EQ(Left(1), 0);
  EXPECT_EQ(Left(2), 0);
}

TEST_F(ObjectPoolerBulletTest, FailingBuildStillReportsReady) {
  testing_support::LogCapture log;
  // No template is registered under this name, so the build of tier 1 fails while tiers 0, 2 and 3
  // are sound.
  pool->Pools[1].Template = "Missing";
  pool->Initialize({1, 1, 1, 1});
  engine.StepFrames(4);
  EXPECT_TRUE(pool->isReady());  // waiters on isReady do not hang
  EXPECT_TRUE(log.Contains("no visual template 'Missing'"));
  EXPECT_EQ(QueueSize(2), 25u);  // the tiers after the failing one are still built
}

TEST_F(ObjectPoolerBulletTest, DeactivatedPoolFinishesItsBuild) {
  pool->Initialize({1, 1, 1, 1});
  ASSERT_FALSE(pool->isReady());
  // Only the first tier exists at this point. No frame is stepped afterwards, so the rest of the
  // build has to be settled inside this call.
  pool->gameObject()->SetActive(false);
  EXPECT_TRUE(pool->isReady());
  // The full share of 1 / 4, with nothing taken off for visuals made up front.
  EXPECT_EQ(Left(2), 125);  // budgets set, visuals left to spawns
}

TEST_F(ObjectPoolerBulletTest, UnknownTierIsAnsweredWithNoneAndAWarning) {
  testing_support::LogCapture log;
  // The fixture has cleared the maps and Initialize has not run, so even a valid tier has no queue
  // yet.
  EXPECT_EQ(Spawn(2), nullptr);  // before any build
  pool->Initialize({1, 1, 1, 1});
  engine.StepFrames(4);
  EXPECT_EQ(Spawn(9), nullptr);
  EXPECT_TRUE(log.Contains("Type [9] is wrong"));
  EXPECT_EQ(Spawn(-1), nullptr);
}

TEST_F(ObjectPoolerBulletTest, ReturnedVisualIsDetachedAndRestartedWhenReachedAgain) {
  pool->Initialize({0, 0, 0, 0});
  engine.StepFrames(4);
  GameObject* holder = GameObject::Create("holder");
  BulletMergeVisual* v = Spawn(0, holder->transform());
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->transform()->parent(), holder->transform());
  pool->ReturnToPool(v->gameObject());
  EXPECT_EQ(v->transform()->parent(), nullptr);
  EXPECT_FALSE(v->gameObject()->activeSelf());
  // With all counts at zero the queue holds just this one visual, so the spawn has to bring the
  // same one back, shown and under the holder again.
  EXPECT_EQ(Spawn(0, holder->transform()), v);
  EXPECT_TRUE(v->gameObject()->activeSelf());
  EXPECT_EQ(v->transform()->parent(), holder->transform());
}

TEST_F(ObjectPoolerBulletTest, VisualsOfAPreviousLevelAreReplacedAtSpawn) {
  testing_support::LogCapture log;
  SceneManager::RegisterScene(1, "game", [](Scene&) {});
  pool->Initialize({5, 0, 0, 0});
  engine.StepFrames(4);
  SceneManager::LoadScene(1);  // the level ends: pool and visuals go, the static maps stay
  // Initialize is not called on the new pool, so the next spawn works from the old map, whose 25
  // visuals went with the previous scene.
  ObjectPoolerBullet* next = MakePool(0);
  pool = next;
  BulletMergeVisual* v = Spawn(0);
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(log.Contains("Replaced with instanciated"));
  // The spawn asked for no parent, so the replacement is found under the new pool.
  EXPECT_EQ(v->transform()->parent(), next->transform());
}

TEST_F(ObjectPoolerBulletTest, BodiesAreLentAndTakenBackInLine) {
  ASSERT_EQ(pool->bulletParrentQueue.size(), 3u);
  std::vector<BulletInGame*> lent;
  for (int i = 0; i < 3; ++i) lent.push_back(pool->SpawnBulletParrentFromPool(Vector3(), Quaternion::identity()));
  for (auto* b : lent) EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_TRUE(pool->bulletParrentQueue.empty());

  // Empty queue: a new body at the requested pose, in line only once returned.
  BulletInGame* extra = pool->SpawnBulletParrentFromPool(Vector3(4, 5, 6), Quaternion::identity());
  ASSERT_NE(extra, nullptr);
  // Set to moving so that the kinematic check after the return proves that ReturnBullet changes it
  // back.
  extra->rb->SetIsKinematic(false);  // in flight
  EXPECT_EQ(extra->transform()->position(), Vector3(4, 5, 6));
  pool->ReturnBullet(lent[0]);
  pool->ReturnBullet(extra);
  pool->ReturnBullet(extra);  // a second return is ignored
  // lent[0] and extra, once each; lent[1] and lent[2] are still out, and a duplicate entry would
  // let one body be lent twice.
  ASSERT_EQ(pool->bulletParrentQueue.size(), 2u);
  EXPECT_EQ(pool->bulletParrentQueue.back().get(), extra);
  EXPECT_FALSE(extra->gameObject()->activeSelf());
  EXPECT_TRUE(extra->rb->isKinematic());  // at rest while pooled
  // First in, first out: lent[0] was returned before extra, so it is lent first.
  EXPECT_EQ(pool->SpawnBulletParrentFromPool(Vector3(), Quaternion::identity()), lent[0]);
}

}  // namespace
