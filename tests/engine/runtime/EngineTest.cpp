/*
 * Engines are nested, run and destroyed to check which state belongs to which engine. Creating one
 * makes it current, so the static calls to Time, World, PlayerPrefs and Templates then reach its
 * state; ending it makes the enclosing engine current again. Snapshots taken around an inner
 * engine's life show whether anything leaked outwards. The shutdown tests start without an
 * enclosing engine, so that afterwards no current engine is left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class EngineTest : public testing_support::EngineFixture {};

struct Counter : Behaviour {
  int updates = 0;
  void Update() override { ++updates; }
};

// What the outer engine shows of itself; compared before and after an inner engine lived.
struct Snapshot {
  int frame;
  float time;
  size_t objects;
  std::string found;
  int pref;
  bool templateKnown;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take() {
  GameObject* found = World::Current().Find("outer object");
  // A missing object becomes an empty name and a missing preference becomes -1, so a loss shows up
  // as a difference between snapshots instead of a null dereference.
  return {Time::frameCount(), Time::time(), World::Current().ObjectCount(), found ? found->name() : "",
          PlayerPrefs::GetInt("level", -1), Templates::Has("outer template")};
}

TEST_F(EngineTest, AnEngineMadeAndEndedInsideAnotherLeavesTheOuterOneUntouched) {
  auto* counter = GameObject::Create("outer object")->AddComponent<Counter>();
  PlayerPrefs::SetInt("level", 30);
  Templates::Register("outer template", [](GameObject&) {});
  Time::SetTimeScale(0.5f);
  engine.StepFrames(30);
  const Snapshot before = Take();
  EXPECT_EQ(before.frame, 30);
  {
    Engine inner;
    EXPECT_EQ(Engine::Current(), &inner);
    EXPECT_EQ(Time::frameCount(), 0) << "the inner engine starts on its own clock";
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(World::Current().Find("outer object"), nullptr) << "and its own world";
    EXPECT_EQ(PlayerPrefs::GetInt("level", -1), -1) << "and its own preference store";
    EXPECT_FALSE(Templates::Has("outer template"));
    // Reuses the preference key and time scale set outside, with other values, so state shared
    // between the engines would be overwritten and noticed.
    GameObject::Create("inner object")->AddComponent<Counter>();
    PlayerPrefs::SetInt("level", 2);
    Time::SetTimeScale(2.f);
    inner.StepFrames(2);
    EXPECT_EQ(Time::frameCount(), 2);
    // A frame of the outer engine while the inner one lives runs on the outer engine's state.
    engine.Tick();
    // The outer tick has to make its own engine current while it runs and then hand control back
    // to the inner one.
    EXPECT_EQ(Engine::Current(), &inner);
  }
  EXPECT_EQ(Engine::Current(), &engine);
  Snapshot after = Take();
  EXPECT_EQ(after.frame, 31);
  // Exactly one outer tick ran in between, so the frame went from 30 to 31. Frame and time are put
  // back to compare everything else in one step.
  after.frame = 30;
  after.time = before.time;
  EXPECT_EQ(after, before);
  EXPECT_EQ(Time::timeScale(), 0.5f);
  // 30 updates before the inner engine plus the one outer tick during its life. The inner engine's
  // two frames must not reach this counter.
  EXPECT_EQ(counter->updates, 31);
}

TEST_F(EngineTest, EveryServiceIsThereFromTheStartAndGoneAfter) {
  EXPECT_NE(PhysicsWorld::Current(), nullptr);
  EXPECT_NE(TweenManager::Current(), nullptr);
  EXPECT_NE(World::Find(), nullptr);
  EXPECT_EQ(&World::Current(), &engine.world());
  {
    Engine inner;
    EXPECT_NE(PhysicsWorld::Current(), nullptr);
    EXPECT_NE(PhysicsWorld::Current(), nullptr);
  }
  auto ended = std::make_unique<Engine>();
  // Destroys an engine that never ran a frame; the outer one must be current again.
  ended.reset();
  EXPECT_EQ(Engine::Current(), &engine);
}

// Scene objects leave while every service still stands: a component going at shutdown still
// reaches the preferences and the physics world, and nothing it asks for is made anew.
TEST(EngineShutdown, ObjectsLeaveBeforeAnyServiceGoes) {
  struct Leaver : Behaviour {
    std::vector<std::string>* seen;
    void OnDestroy() override {
      seen->push_back(PhysicsWorld::Current() ? "physics" : "no physics");
      PlayerPrefs::SetInt("left", 1);
      seen->push_back(PlayerPrefs::HasKey("left") ? "prefs" : "no prefs");
    }
  };
  // Declared outside the engine's block because OnDestroy writes to it while the engine is being
  // destroyed.
  std::vector<std::string> seen;
  {
    Engine engine;
    // AddComponent returns before the pointer is set, which is fine here since only OnDestroy uses
    // it.
    GameObject::Create("leaver")->AddComponent<Leaver>()->seen = &seen;
    engine.Tick();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"physics", "prefs"}));
  EXPECT_EQ(Engine::Current(), nullptr);
  EXPECT_EQ(PhysicsWorld::Current(), nullptr);
}

TEST(EngineShutdownDeathTest, NoWorldWithoutAnEngine) {
  ASSERT_EQ(Engine::Current(), nullptr);
  // The statement runs in a child process, which must end with this message; the test process
  // itself carries on.
  EXPECT_DEATH(GameObject::Create("orphan"), "World: no engine is running");
}

}  // namespace
