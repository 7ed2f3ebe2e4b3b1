#include <gtest/gtest.h>

#include "core/base/Singleton.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
using namespace quiver;

namespace {

class Manager : public Singleton<Manager> {};

class SingletonTest : public ::testing::Test {
 protected:
  Engine engine;
};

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

}  // namespace
