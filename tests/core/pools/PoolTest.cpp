/*
 * Takes instances from a pool and gives them back, checking how static and dynamic pools fill,
 * grow or reuse what they have. A pool is built from a ticket or from plain arguments, and
 * Initialize enters it in the registry, which numbers it and gives it a parent transform. From
 * then on instances move between a free queue and a busy list ordered by age; when none is free,
 * the pool either expands or calls back the oldest one in use. The closing tests cover placement,
 * ray casts, missing templates and the end of the registry.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/pools/ObjectPoolModule.h"
#include "core/pools/Pool.h"
#include "core/pools/PoolTicket.h"
#include "core/pools/Poolable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace quiver;

namespace {

// Calls the base version after counting, so the instance still goes through its normal reset and
// the pool behaves as it would without the counter.
class CountingPoolable : public Poolable {
 public:
  int resets = 0;
  void ResetPoolable() override {
    ++resets;
    Poolable::ResetPoolable();
  }
};

class PoolTest : public ::testing::Test {
 protected:
  // Declared before the registry because members are initialized in order, and the registry's
  // initializer already creates a game object. It is also destroyed after the other members.
  Engine engine;
  ObjectPoolModule* registry = GameObject::Create("registry")->AddComponent<ObjectPoolModule>();

  void SetUp() override {
    Templates::Register("Player", [](GameObject& root) { root.AddComponent<CountingPoolable>(); });
    // Has no Poolable of its own, which lets a test check that the pool adds one.
    Templates::Register("Bare", [](GameObject&) {});
  }
  // Needs the registry to exist already, since Initialize takes the pool's number and parent from
  // it.
  static std::shared_ptr<Pool> Make(Pool::poolType type, Pool::emptyPoolBehavior behavior, int amount = 20) {
    auto pool = std::make_shared<Pool>(PoolTicket("Player", type, amount, behavior));
    pool->Initialize();
    return pool;
  }
  // Keeps the instances in the order they were handed out, so index 0 is the one in use longest.
  static std::vector<GameObject*> Take(Pool& pool, int n) {
    std::vector<GameObject*> out;
    for (int i = 0; i < n; ++i) out.push_back(pool.Spawn(Vector3()));
    return out;
  }
};

TEST_F(PoolTest, RegistryNumbersPoolsAndGivesEachAParent) {
  auto a = Make(Pool::poolType::Dynamic, Pool::emptyPoolBehavior::Expand);
  auto b = Make(Pool::poolType::Dynamic, Pool::emptyPoolBehavior::Expand);
  EXPECT_EQ(a->poolID, 0);
  EXPECT_EQ(b->poolID, 1);
  EXPECT_EQ(registry->GetPool(1), b.get());
  // A number that was never given out answers null.
  EXPECT_EQ(registry->GetPool(5), nullptr);
  ASSERT_EQ(registry->poolParenetTransforms.size(), 2u);
  EXPECT_EQ(b->poolParent.get(), registry->poolParenetTransforms[1].get());
  EXPECT_EQ(b->poolParent->parent(), registry->transform());
}

TEST_F(PoolTest, StaticExpandPoolGrowsByFourWhenAllAreInUse) {
  auto pool = Make(Pool::poolType::Static, Pool::emptyPoolBehavior::Expand);
  EXPECT_EQ(pool->totalCreated, 20);
  Take(*pool, 20);
  // With all 20 in use, this spawn creates four instances and takes the first, index 20, leaving
  // three free.
  GameObject* twentyFirst = pool->Spawn(Vector3());
  EXPECT_EQ(pool->poolAmount, 24);
  EXPECT_EQ(pool->totalCreated, 24);
  EXPECT_EQ(twentyFirst, pool->instances[20].get());  // the first of the new ones
  EXPECT_TRUE(twentyFirst->activeSelf());
}

TEST_F(PoolTest, DynamicPoolFillsLazilyReusesThenGrowsByOne) {
  auto pool = Make(Pool::poolType::Dynamic, Pool::emptyPoolBehavior::Expand);
  EXPECT_EQ(pool->totalCreated, 0);
  GameObject* first = pool->Spawn(Vector3());
  EXPECT_EQ(pool->totalCreated, 1);
  first->GetComponent<Poolable>()->ReturnToPool();
  EXPECT_EQ(pool->Spawn(Vector3()), first);  // reused before a new one is made
  // One instance is already in use, so 19 of these fill the pool to its limit of 20 and the last
  // raises the limit to 21.
  Take(*pool, 20);
  EXPECT_EQ(pool->totalCreated, 21);
  EXPECT_EQ(pool->poolAmount, 21);
}

TEST_F(PoolTest, CallBackPoolStealsTheOldestInstanceInUse) {
  auto pool = Make(Pool::poolType::Static, Pool::emptyPoolBehavior::CallBack, 3);
  auto taken = Take(*pool, 3);
  auto* oldest = taken[0]->GetComponent<CountingPoolable>();
  // Taken after the three spawns, so the difference covers just the steal.
  const int resetsBefore = oldest->resets;
  EXPECT_EQ(pool->Spawn(Vector3(7, 0, 0)), taken[0]);
  EXPECT_EQ(oldest->resets, resetsBefore + 1);
  EXPECT_TRUE(taken[0]->activeSelf());  // re-spawned
  EXPECT_EQ(taken[0]->transform()->position(), Vector3(7, 0, 0));
  EXPECT_EQ(pool->totalCreated, 3);
  // The stolen instance moves to the back of the busy list, so the next steal would take the
  // second one instead.
  EXPECT_EQ(pool->busyInstances.back().get(), oldest);
}

TEST_F(PoolTest, ResetPoolReturnsEveryInstanceOldestFirst) {
  auto pool = Make(Pool::poolType::Static, Pool::emptyPoolBehavior::Expand, 4);
  auto taken = Take(*pool, 3);
  pool->ResetPool();
  EXPECT_TRUE(pool->busyInstances.empty());
  // Four were made and three taken, so index 0 is the unused one and the returned ones follow at 1
  // to 3.
  ASSERT_EQ(pool->pool.size(), 4u);
  // The never-used one first, then the returned ones in the order they were taken.
  EXPECT_EQ(pool->pool[1].get(), taken[0]);
  EXPECT_EQ(pool->pool[3].get(), taken[2]);
  for (auto* go : taken) EXPECT_FALSE(go->activeSelf());
}

TEST_F(PoolTest, SecondInitializeOnlyLogsAndThePoolKeepsWorking) {
  testing_support::LogCapture log;
  auto pool = Make(Pool::poolType::Static, Pool::emptyPoolBehavior::Expand);
  pool->Initialize();
  EXPECT_TRUE(log.Contains("pool with ID: 0 is already initialized but there was a redundant initialization "
                           "attempt. (pool.Initialize is called more than once on the same pool)"));
  EXPECT_EQ(pool->totalCreated, 20);
  EXPECT_EQ(registry->poolList.size(), 1u);
  // The growth can be traced: the 21st spawn raises 20 to 24, the 25th raises 24 to 28.
  auto taken = Take(*pool, 25);  // past the size: grows, never dequeues an empty queue
  for (auto* go : taken) EXPECT_NE(go, nullptr);
  EXPECT_EQ(pool->poolAmount, 28);
}

TEST_F(PoolTest, ReturningAFreeInstanceTwiceIsIgnored) {
  testing_support::LogCapture log;
  auto pool = Make(Pool::poolType::Static, Pool::emptyPoolBehavior::CallBack, 2);
  GameObject* go = pool->Spawn(Vector3());
  auto* poolable = go->GetComponent<Poolable>();
  poolable->ReturnToPool();
  poolable->ReturnToPool();
  EXPECT_EQ(pool->pool.size(), 2u);
  EXPECT_TRUE(log.Contains("not in use"));
  // If the second return had queued the instance again, these two spawns could both receive it.
  // Both results must differ whichever call runs first.
  EXPECT_NE(pool->Spawn(Vector3()), pool->Spawn(Vector3()));
}

TEST_F(PoolTest, SpawnFormsPlaceTheInstanceAndOnSpawnActivatesIt) {
  auto pool = Make(Pool::poolType::Dynamic, Pool::emptyPoolBehavior::Expand);
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetPosition(Vector3(10, 0, 0));
  GameObject* go = pool->Spawn(Vector3(11, 0, 0), Quaternion::Euler(Vector3(0, 90, 0)), parent->transform());
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(go->transform()->parent(), parent->transform());
  // The position passed in is a world position: 11 under a parent at 10 leaves a local offset of
  // 1.
  EXPECT_NEAR(go->transform()->localPosition().x, 1.f, 1e-4f);
  // GetSpawnInstance gives the instance handed out last, which matters for the ray cast form,
  // where Spawn answers with a bool.
  EXPECT_EQ(pool->GetSpawnInstance(), go);

  pool->manualOnSpawnCall = true;
  GameObject* manual = pool->Spawn(Vector3());
  EXPECT_FALSE(manual->activeSelf());  // left to the caller

  GameObject* listener = GameObject::Create("listener");
  listener->transform()->SetPosition(Vector3(0, 3, 0));
  // The provider is shared by all pools and captures an object of this test, so it is cleared
  // again below, before that object goes away with the engine.
  Pool::SetListenerParentProvider([listener] { return listener->transform(); });
  pool->manualOnSpawnCall = false;
  // Without a position, the instance is attached to the provider's transform and placed at its
  // location.
  GameObject* sound = pool->Spawn();
  Pool::SetListenerParentProvider(nullptr);
  EXPECT_EQ(sound->transform()->parent(), listener->transform());
  EXPECT_EQ(sound->transform()->position(), Vector3(0, 3, 0));
}

TEST_F(PoolTest, RayCastSpawnPlacesOnTheHitOrHandsOutNothing) {
  auto pool = Make(Pool::poolType::Static, Pool::emptyPoolBehavior::Expand, 2);
  GameObject* ground = GameObject::Create("ground");
  ground->AddComponent<BoxCollider>()->SetSize(Vector3(10, 1, 10));
  // A frame passes first so that the new collider is in place for the rays.
  engine.Tick();

  // The box spans -5 to 5 on x, so a ray straight down at x = 50 hits nothing. A miss must not use
  // up an instance, which is why both lists are checked afterwards.
  EXPECT_FALSE(pool->Spawn(Vector3(50, 5, 0), Vector3(0, -1, 0), 20.f, ~0, false));  // misses
  EXPECT_TRUE(pool->busyInstances.empty());
  EXPECT_EQ(pool->pool.size(), 2u);

  ASSERT_TRUE(pool->Spawn(Vector3(1, 5, 2), Vector3(0, -1, 0), 20.f, ~0, false));
  GameObject* decal = pool->GetSpawnInstance();
  EXPECT_TRUE(decal->activeSelf());
  // The box is 1 high and centred on the origin, so its top face lies at y = 0.5.
  EXPECT_NEAR(decal->transform()->position().y, 0.5f, 1e-3f);
  EXPECT_NEAR(decal->transform()->position().x, 1.f, 1e-3f);
  EXPECT_NEAR(decal->transform()->forward().y, 1.f, 1e-3f);  // looks along world up

  ASSERT_TRUE(pool->Spawn(Vector3(0, 5, 0), Vector3(0, -1, 0), 20.f, ~0, true));
  const Vector3 forward = pool->GetSpawnInstance()->transform()->forward();
  EXPECT_NEAR(forward.y, 0.f, 1e-3f);  // a direction in the surface plane
  EXPECT_NEAR(forward.magnitude(), 1.f, 1e-3f);
}

TEST_F(PoolTest, TemplatesWithoutPoolableGetOneAndPoolsDieWithTheRegistry) {
  auto pool = std::make_shared<Pool>("Bare", 2, Pool::poolType::Static, Pool::emptyPoolBehavior::Expand);
  pool->Initialize();
  ASSERT_EQ(pool->instances.size(), 2u);
  // Held as a Ref so the test can ask whether the instance is gone after the registry has been
  // destroyed.
  Ref<GameObject> first = pool->instances[0];
  ASSERT_NE(first->GetComponent<Poolable>(), nullptr);
  EXPECT_TRUE(first->GetComponent<Poolable>()->isPooled());
  // Destroys at once, with no frame needed. The shared pointer keeps the pool itself alive, but
  // its instances sit under the registry and go with it, so the list must be emptied.
  Object::DestroyImmediate(registry->gameObject());
  EXPECT_FALSE(first);
  EXPECT_TRUE(pool->instances.empty());
}

TEST_F(PoolTest, MissingTemplateGivesNoneNotAHang) {
  testing_support::LogCapture log;
  auto pool = std::make_shared<Pool>("Nope", 3, Pool::poolType::Static, Pool::emptyPoolBehavior::Expand);
  pool->Initialize();
  // An expanding pool that can create nothing must give up and answer null rather than keep trying
  // to grow.
  EXPECT_EQ(pool->Spawn(Vector3()), nullptr);
  EXPECT_TRUE(log.Contains("no free instance"));
}

}  // namespace
