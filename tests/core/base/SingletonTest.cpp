/*
 * Checks how Singleton finds and caches its instance inside an engine: a lookup picks the first
 * active component and keeps it until it is destroyed or SetI replaces it. The tests build
 * objects, then drive activity, destruction, scene reloads and a nested engine to see when the
 * cached answer has to change. The moment of each lookup matters, since I() itself fills the
 * cache.
 */
#include <gtest/gtest.h>

#include "core/base/Singleton.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace quiver;

namespace {

class Manager : public Singleton<Manager> {};

class SingletonTest : public testing_support::EngineFixture {};

// No test adds one of these, so its lookup must stay empty while Manager has instances.
class Other : public Singleton<Other> {};
class DerivedManager : public Manager {};

TEST_F(SingletonTest, InactiveManagerIsNotFoundUntilItBecomesActive) {
  GameObject* go = GameObject::Create("manager");
  go->SetActive(false);
  Manager* manager = go->AddComponent<Manager>();

  EXPECT_EQ(Manager::I(), nullptr);
  EXPECT_EQ(Manager::I(), nullptr);  // searched again, still none
  go->SetActive(true);
  EXPECT_EQ(Manager::I(), manager);
}

TEST_F(SingletonTest, FirstInCreationOrderWinsAndStaysCached) {
  Manager* first = GameObject::Create("a")->AddComponent<Manager>();
  Manager* second = GameObject::Create("b")->AddComponent<Manager>();
  // This lookup fills the cache. Without it, the search after the deactivation below would skip
  // the inactive first and find second.
  EXPECT_EQ(Manager::I(), first);
  // Cached: deactivating the first does not make the lookup switch by itself.
  first->gameObject()->SetActive(false);
  EXPECT_EQ(Manager::I(), first);
  Manager::SetI(second);
  EXPECT_EQ(Manager::I(), second);
}

TEST_F(SingletonTest, AfterASceneReloadTheNewScenesManagerIsFound) {
  int built = 0;
  SceneManager::RegisterScene(0, "game", [&](Scene&) {
    ++built;
    GameObject::Create("manager")->AddComponent<Manager>();
  });
  SceneManager::LoadScene(0);
  Manager* old = Manager::I();
  ASSERT_NE(old, nullptr);
  // The Ref turns false once the old manager is destroyed. Comparing the raw pointers would prove
  // nothing, as a new manager may get the old address.
  Ref<Manager> oldRef(old);

  SceneManager::LoadScene(0);
  ASSERT_EQ(built, 2);
  EXPECT_FALSE(oldRef);  // the old one is gone...
  Manager* fresh = Manager::I();
  ASSERT_NE(fresh, nullptr);  // ...and the cache moved on to the new one
  EXPECT_TRUE(Ref<Manager>(fresh));
}

TEST_F(SingletonTest, DestroyedManagerReadsAsNone) {
  Manager* manager = GameObject::Create("m")->AddComponent<Manager>();
  ASSERT_EQ(Manager::I(), manager);
  Object::DestroyImmediate(manager->gameObject());
  EXPECT_EQ(Manager::I(), nullptr);
}

// The lookup answers what a walk over the objects in creation order, then their components, would:
// a manager added later to an older object comes before one on a newer object.
TEST_F(SingletonTest, OrderIsTheObjectsCreationOrderNotTheOrderOfAdding) {
  GameObject* older = GameObject::Create("older");
  GameObject* newer = GameObject::Create("newer");
  // Added first, but on the newer object. The walk reaches older before it, and there the
  // DerivedManager comes before the plain Manager, so onOlder wins.
  newer->AddComponent<Manager>();
  Manager* onOlder = older->AddComponent<DerivedManager>();
  older->AddComponent<Manager>();
  EXPECT_EQ(Manager::I(), onOlder) << "a subclass counts as the manager";
  EXPECT_EQ(Other::I(), nullptr) << "each manager type has its own list";
}

TEST_F(SingletonTest, AfterTheCachedOneGoesTheNextActiveOneIsFound) {
  Manager* first = GameObject::Create("a")->AddComponent<Manager>();
  // Sits between the two active ones in creation order, so the next search has to pass over it.
  GameObject* inactive = GameObject::Create("b");
  inactive->SetActive(false);
  inactive->AddComponent<Manager>();
  Manager* third = GameObject::Create("c")->AddComponent<Manager>();
  ASSERT_EQ(Manager::I(), first);
  Object::Destroy(first->gameObject());
  EXPECT_EQ(Manager::I(), first) << "still there until the end of the frame";
  engine.Tick();
  EXPECT_EQ(Manager::I(), third);
}

TEST_F(SingletonTest, EachEngineHasItsOwnManagers) {
  Manager* outer = GameObject::Create("outer")->AddComponent<Manager>();
  ASSERT_EQ(Manager::I(), outer);
  {
    // Lookups go to the inner engine while it lives, and it starts with no managers. Leaving the
    // block brings the outer engine and its cached manager back.
    Engine inner;
    EXPECT_EQ(Manager::I(), nullptr);
    Manager* innerManager = GameObject::Create("inner")->AddComponent<Manager>();
    EXPECT_EQ(Manager::I(), innerManager);
  }
  EXPECT_EQ(Manager::I(), outer);
}

}  // namespace
