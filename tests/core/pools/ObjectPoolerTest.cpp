/*
 * Spawns pooled effect objects by type and checks which copy comes out, where it is placed and
 * what survives a scene change. Each type owns one or more queues of copies; a spawn picks a
 * queue, stores its index in the player preferences under a key built from the type name, and
 * takes the next copy in turn, even one still in use. The dictionary of queues is static, so the
 * fixture clears it before each test. Later tests cover copies parented to scene objects, a
 * refused second pool, and the developer tools that list unused types and broken entries.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/pools/ObjectPoolCounter.h"
#include "core/pools/ObjectPooler.h"
#include "core/pools/PoolNullChecker.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace quiver;
using Type = ObjectPooler::ObjectType;
using Mode = ObjectPooler::RandomizePoolType;

namespace {

// Counts restarts: a spawn turns the object off and on again.
class Effect : public Behaviour {
 public:
  int enables = 0;

 protected:
  void OnEnable() override { ++enables; }
};

class ObjectPoolerTest : public testing_support::EngineFixture {
 protected:
  // The two maps are static and outlive a test's objects, so entries left by an earlier test would
  // otherwise be found by the next one. The templates attach an Effect, which gives the tests a
  // count of restarts.
  void SetUp() override {
    ObjectPooler::PoolDictionary.clear();
    ObjectPooler::objTypeToRandomizeType.clear();
    for (const char* name : {"FxA", "FxB", "FxC"})
      Templates::Register(name, [](GameObject& root) { root.AddComponent<Effect>(); });
  }

  // Returns the component even when the pooler has refused to run as a second instance. Such a
  // pointer goes stale after the next frame, so a test that looks at it later must hold a Ref.
  ObjectPooler* MakePool(std::vector<ObjectPooler::PoolObject> pools) {
    GameObject* go = GameObject::Create("ObjectPooler");
    go->SetActive(false);  // fields first, as a scene recipe sets them
    auto* pooler = go->AddComponent<ObjectPooler>();
    pooler->Pools = std::move(pools);
    go->SetActive(true);
    return pooler;
  }
  // Leaves the randomize mode at its default, which means one queue filled from one template.
  static ObjectPooler::PoolObject Single(Type type, int size) {
    ObjectPooler::PoolObject p;
    p.Type = type;
    p.Template = "FxA";
    p.Size = size;
    return p;
  }
  // Each template gets a queue of its own with the given number of copies, so three templates of
  // size 2 make six objects.
  static ObjectPooler::PoolObject Multi(Type type, Mode mode, std::vector<std::string> templates, int size) {
    ObjectPooler::PoolObject p;
    p.Type = type;
    p.randomizeType = mode;
    p.randTemplates = std::move(templates);
    p.Size = size;
    return p;
  }
  static GameObject* Spawn(Type type, Transform* parent = nullptr) {
    return ObjectPooler::SpawnFromPool(type, Vector3(1, 2, 3), Quaternion::identity(), parent);
  }
};

TEST_F(ObjectPoolerTest, NamesFormTheStoredKeys) {
  EXPECT_EQ(ObjectPooler::LastIndexKey(Type::EnemyHit1), "lastIndex_EnemyHit1");
  EXPECT_EQ(ObjectPooler::ObjectTypeName(Type::MysteryCreateExplode), "MysteryCreateExplode");
  EXPECT_EQ(ObjectPooler::ObjectTypeName(Type::ParaUlasmaParticle), "ParaUlasmaParticle");
  // Pins the number as well as the name: adding or removing an enumerator ahead of this one would
  // shift it and fail here.
  EXPECT_EQ(static_cast<int>(Type::PowerUpCollectGunIceBullets), 71);
}

// One row of the table: the mode, how many queues to build, the index stored before the first
// spawn, and the queues expected after it.
struct QueueChoiceCase {
  Mode mode;
  int queues;
  int storedLast;
  std::vector<int> expected;  // queue index of each spawn in turn
};

class QueueChoice : public ObjectPoolerTest, public ::testing::WithParamInterface<QueueChoiceCase> {};

TEST_P(QueueChoice, ChoosesAndStoresTheQueue) {
  const QueueChoiceCase c = GetParam();
  const std::vector<std::string> names{"FxA", "FxB", "FxC"};
  // Stored before the first spawn, since the choice starts from the saved index.
  PlayerPrefs::SetInt("lastIndex_GateHit", c.storedLast);
  MakePool({Multi(Type::GateHit, c.mode, std::vector<std::string>(names.begin(), names.begin() + c.queues), 2)});
  for (int expected : c.expected) {
    GameObject* go = Spawn(Type::GateHit);
    ASSERT_NE(go, nullptr);
    // A copy bears its template's name, and each queue has a different template, so the name
    // reveals the queue that was used.
    EXPECT_EQ(go->name(), names[static_cast<size_t>(expected)]);
    EXPECT_EQ(PlayerPrefs::GetInt("lastIndex_GateHit", -1), expected);
  }
}

// A stored index can exceed the queue count, as when a type had more queues in an earlier run, so
// it is wrapped first. With two queues and a stored 3, 3 % 2 = 1, and avoiding a repeat leaves
// queue 0. With a single queue a repeat cannot be avoided, so 0 comes back each time.
INSTANTIATE_TEST_SUITE_P(
    Modes, QueueChoice,
    ::testing::Values(QueueChoiceCase{Mode::Ordered, 3, 7, {2, 0, 1, 2}},    // 7 % 3 = 1, plus one
                      QueueChoiceCase{Mode::Ordered, 3, -4, {1, 2}},        // bad stored value: as 0
                      QueueChoiceCase{Mode::NoRepeat, 1, 5, {0, 0, 0}},
                      QueueChoiceCase{Mode::NoRepeat, 2, 0, {1, 0, 1, 0}},  // two queues alternate
                      QueueChoiceCase{Mode::NoRepeat, 2, 3, {0, 1, 0}}));

TEST_F(ObjectPoolerTest, NoRandomAlwaysUsesQueueZeroAndStoresIt) {
  // A leftover 5 is out of range for a single queue, and the spawn must overwrite it with 0.
  PlayerPrefs::SetInt("lastIndex_PowerUpHit", 5);
  MakePool({Single(Type::PowerUpHit, 2)});
  Spawn(Type::PowerUpHit);
  EXPECT_EQ(PlayerPrefs::GetInt("lastIndex_PowerUpHit", -1), 0);
}

// Sixty draws make a false failure very unlikely: with even odds, the chance that some queue is
// never picked is about 3 * (2/3)^60, below one in a billion.
TEST_F(ObjectPoolerTest, TotalRandomStaysInRangeAndStoresItsChoice) {
  MakePool({Multi(Type::GateHit, Mode::TotalRandom, {"FxA", "FxB", "FxC"}, 1)});
  std::vector<int> seen(3, 0);
  for (int i = 0; i < 60; ++i) {
    GameObject* go = Spawn(Type::GateHit);
    const int stored = PlayerPrefs::GetInt("lastIndex_GateHit", -1);
    ASSERT_GE(stored, 0);
    ASSERT_LT(stored, 3);
    EXPECT_EQ(go->name(), std::string("Fx") + static_cast<char>('A' + stored));
    ++seen[static_cast<size_t>(stored)];
  }
  for (int n : seen) EXPECT_GT(n, 0);
}

TEST_F(ObjectPoolerTest, QueueIsARingThatRestartsTheObjectAtTheNewPlace) {
  MakePool({Single(Type::EnemyHit1, 3)});
  GameObject* parent = GameObject::Create("enemy");
  // The doubled scale separates world from local values. A local position of 5 would land at 10 in
  // the world, and a scale kept from the world would read 0.5 locally instead of one.
  parent->transform()->SetLocalScale(Vector3(2, 2, 2));
  std::vector<GameObject*> spawned;
  for (int i = 0; i < 3; ++i) spawned.push_back(Spawn(Type::EnemyHit1));
  EXPECT_NE(spawned[0], spawned[1]);
  EXPECT_NE(spawned[1], spawned[2]);

  // Counted just before the fourth spawn, so the enables from setup and from the first spawn do
  // not matter.
  const int enablesBefore = spawned[0]->GetComponent<Effect>()->enables;
  GameObject* again = ObjectPooler::SpawnFromPool(Type::EnemyHit1, Vector3(5, 0, 0), Quaternion::identity(),
                                                  parent->transform());
  EXPECT_EQ(again, spawned[0]);  // Size + 1 spawns: the first again
  EXPECT_EQ(again->GetComponent<Effect>()->enables, enablesBefore + 1);  // restarted while still playing
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform()->parent(), parent->transform());
  EXPECT_EQ(again->transform()->position(), Vector3(5, 0, 0));
  EXPECT_EQ(again->transform()->localScale(), Vector3::one());
}

// Returning a copy does not move it to the front. With a, b and c in the ring, giving back a after
// two spawns still yields c next, and a follows when its turn comes.
TEST_F(ObjectPoolerTest, ReturnToPoolKeepsTheCyclicOrder) {
  ObjectPooler* pooler = MakePool({Single(Type::GroundHit, 3)});
  GameObject* a = Spawn(Type::GroundHit);
  GameObject* b = Spawn(Type::GroundHit);
  pooler->ReturnToPool(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->transform()->parent(), pooler->transform());
  GameObject* c = Spawn(Type::GroundHit);
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_EQ(Spawn(Type::GroundHit), a);
}

TEST_F(ObjectPoolerTest, MissingTypeAndEmptyQueueAnswerNoneWithAWarning) {
  testing_support::LogCapture log;
  // Size 0 gives a type that is known but has a queue with nothing in it, which is a different
  // case from a type the pool has never heard of.
  MakePool({Single(Type::Poof1, 0)});
  EXPECT_EQ(Spawn(Type::TreasureHit), nullptr);
  EXPECT_TRUE(log.Contains("Type [TreasureHit] is wrong"));
  EXPECT_EQ(Spawn(Type::Poof1), nullptr);
  EXPECT_TRUE(log.Contains("The queue [Poof1] is empty"));

  MakePool({});  // a second pool: refused, so the dictionary keeps its entries
  // Here the type has no queues at all, so even choosing an index must cope with a count of zero.
  ObjectPooler::PoolDictionary[Type::HexActivate] = {};
  EXPECT_EQ(Spawn(Type::HexActivate), nullptr);
  EXPECT_TRUE(log.Contains("The queue [HexActivate] is empty"));
}

TEST_F(ObjectPoolerTest, SecondPoolRemovesItselfAndSpawnsKeepUsingTheFirst) {
  testing_support::LogCapture log;
  ObjectPooler* first = MakePool({Single(Type::GateHit, 2)});
  ObjectPooler* second = MakePool({Single(Type::GateHit, 5)});
  // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle after the
  // tick.
  Ref<ObjectPooler> secondRef(second);
  EXPECT_TRUE(log.Contains("TarnwickSDK: Multiple instances detected, destroying self."));
  engine.Tick();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(ObjectPooler::Instance.get(), first);
  // Two copies, not five: the refused pool must leave the first pool's entry untouched.
  EXPECT_EQ(ObjectPooler::PoolDictionary[Type::GateHit].front().size(), 2u);
  EXPECT_EQ(Spawn(Type::GateHit)->transform()->parent(), first->transform());
}

TEST_F(ObjectPoolerTest, ACopyRidingASceneObjectComesBackToThePoolBeforeItsParentGoes) {
  SceneManager::RegisterScene(0, "game", [](Scene&) { GameObject::Create("gun"); });
  SceneManager::LoadScene(0);
  ObjectPooler* pooler = MakePool({Single(Type::FireRateCollectGun, 2), Single(Type::EnemyHitRunner, 1)});
  testing_support::LogCapture log;

  // Under an object that dies in play, and under one that dies with the scene.
  GameObject* enemy = GameObject::Create("enemy");
  // The parent is passed to the spawn itself, so the pool takes part in the attachment and can
  // bring the copy home when that parent goes.
  Ref<GameObject> onEnemy(Spawn(Type::EnemyHitRunner, enemy->transform()));
  Ref<GameObject> onGun(Spawn(Type::FireRateCollectGun, World::Current().Find("gun")->transform()));
  Ref<GameObject> other(Spawn(Type::FireRateCollectGun));
  Object::Destroy(enemy);
  // Destroy takes effect at the end of a frame, so one is stepped before the scene is loaded
  // again.
  engine.StepFrames(1);
  SceneManager::LoadScene(0);
  for (const Ref<GameObject>& copy : {onEnemy, onGun}) {
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform()->parent(), pooler->transform());
    EXPECT_FALSE(copy->activeSelf());
  }
  // The same copies come round again: nothing is made anew.
  EXPECT_EQ(Spawn(Type::EnemyHitRunner), onEnemy.get());
  // The ring of two was used in the order onGun, other, so it must repeat in that order even
  // though onGun came home through a scene load.
  EXPECT_EQ(Spawn(Type::FireRateCollectGun), onGun.get());
  EXPECT_EQ(Spawn(Type::FireRateCollectGun), other.get());
  EXPECT_FALSE(log.Contains("fresh copy"));
}

TEST_F(ObjectPoolerTest, SpawnAfterASceneReloadNeverActsOnADestroyedObject) {
  SceneManager::RegisterScene(0, "game", [](Scene&) { GameObject::Create("enemy"); });
  SceneManager::LoadScene(0);
  ObjectPooler* pooler = MakePool({Single(Type::EnemyHitRunner, 2)});
  Ref<ObjectPooler> poolerRef(pooler);

  // One copy is made a part of a scene object (it dies with it), the other stays free.
  GameObject* enemy = World::Current().Find("enemy");
  ASSERT_NE(enemy, nullptr);
  Ref<GameObject> riding(Spawn(Type::EnemyHitRunner));
  // Re-parented directly on the transform rather than through a spawn, so this copy goes down with
  // the scene object.
  riding->transform()->SetParent(enemy->transform(), true);
  Ref<GameObject> free(Spawn(Type::EnemyHitRunner));
  pooler->ReturnToPool(free.get());

  SceneManager::LoadScene(0);
  ASSERT_TRUE(poolerRef);  // the pool is kept across the load...
  EXPECT_FALSE(riding);    // ...a copy moved under the old scene's object by hand is not
  EXPECT_TRUE(free);       // copies under the pool itself survive

  // Four spawns go twice round a ring of two, so the slot of the destroyed copy comes up twice and
  // must give a live object both times.
  for (int i = 0; i < 4; ++i) {
    GameObject* go = Spawn(Type::EnemyHitRunner);
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
  }
  EXPECT_EQ(ObjectPooler::PoolDictionary[Type::EnemyHitRunner].front().size(), 2u);  // never grows

  // Reset puts every copy back under the pool, not at the root of the scene about to go.
  pooler->ResetPooler();
  SceneManager::LoadScene(0);
  for (const auto& o : ObjectPooler::PoolDictionary[Type::EnemyHitRunner].front()) EXPECT_TRUE(o);
}

#if QUIVER_DEVELOPER
TEST_F(ObjectPoolerTest, CounterListsTheTypesNeverSpawned) {
  GameObject* counterObject = GameObject::Create("counter");
  auto* counter = counterObject->AddComponent<ObjectPoolCounter>();
  ObjectPooler* pooler = MakePool({Single(Type::GateHit, 1), Single(Type::Poof1, 1), Single(Type::GroundHit, 1)});
  // Set before the spawns, which are reported to the counter as they happen.
  pooler->usePoolCounter = true;
  Spawn(Type::GroundHit);
  Spawn(Type::GateHit);
  Spawn(Type::GroundHit);
  // GroundHit was spawned first and twice, yet it is listed once and after GateHit: the list holds
  // no duplicates and does not follow spawn order.
  EXPECT_EQ(counter->usedObjectTypes, (std::vector<Type>{Type::GateHit, Type::GroundHit}));
  InputScript::PressKey(KeyCode::I);  // the developer shortcut
  // The key is held through one frame so that the counter sees it, then released to keep it out of
  // later frames.
  engine.Tick();
  InputScript::ReleaseKey(KeyCode::I);
  EXPECT_EQ(counter->unusedObjectTypes, std::vector<Type>{Type::Poof1});

  // A second counter removes itself quietly.
  Ref<ObjectPoolCounter> second(GameObject::Create("counter2")->AddComponent<ObjectPoolCounter>());
  engine.Tick();
  EXPECT_FALSE(second);
}

TEST_F(ObjectPoolerTest, NullCheckerReportsEntriesWithoutTemplates) {
  testing_support::LogCapture log;
  // Size 0 asks for no copies, so the unknown template is left for the checker to find.
  ObjectPooler::PoolObject broken = Single(Type::BossDie, 0);
  broken.Template = "NoSuchTemplate";
  ObjectPooler* pooler = MakePool({Single(Type::GateHit, 1), broken});
  auto* checker = GameObject::Create("checker")->AddComponent<PoolNullChecker>();
  checker->objectPooler = Ref<ObjectPooler>(pooler);
  EXPECT_FALSE(checker->CheckNulls());
  EXPECT_TRUE(log.Contains("entry 1 (BossDie)"));

  // The checker reads the pool's current list on each call, so removing the broken last entry is
  // enough to turn the answer to true.
  pooler->Pools.pop_back();
  EXPECT_TRUE(checker->CheckNulls());
}
#endif

}  // namespace
