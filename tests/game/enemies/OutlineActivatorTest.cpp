/*
 * Checks that a prop's outline appears once the player is near enough along z, and the signed
 * distance that this rests on. The prop looks up the player through the level manager's current
 * level and the reach through the enemy tuning, then repeats its check until it succeeds once.
 * SetUp builds these objects without ticking, so each test can still change tuning, level or prop
 * before anything starts. What is drawn is read back from the renderer and compared with the
 * component's own flag.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/enemies/OutlineActivatorByDistance.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyController.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScript.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace quiver;

namespace {

class OutlineTest : public ::testing::Test {
 protected:
  Engine engine;
  Transform* player = nullptr;
  EnemyController* tuning = nullptr;

  void SetUp() override {
    tuning = GameObject::Create("enemies")->AddComponent<EnemyController>();
    auto* level = GameObject::Create("level")->AddComponent<LevelScript>();
    player = GameObject::Create("player")->transform();
    player->SetPosition(Vector3(0, 0, 10));
    level->Player = Ref<Transform>(player);
    level->PlayerLookTarget = Ref<Transform>(GameObject::Create("look target")->transform());  // never used here
    GameObject::Create("levels")->AddComponent<LevelManager>()->CurrentLevel = Ref<LevelScript>(level);
  }

  // An outlined prop at `z` with the outline drawn on (as authored), started this frame.
  OutlineActivatorByDistance* MakeProp(float z, bool deactivateOnStart = true) {
    GameObject* go = GameObject::Create("prop");
    go->transform()->SetPosition(Vector3(3, 0, z));
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(Material::Create("outlined"));
    MaterialPropertyBlock block;
    // The authored 5 differs from both the switched-off 0 and the component's width of 2, so the
    // drawn value alone tells which of the three states applies.
    block.SetFloat("_Outline", 5.f);
    renderer->SetPropertyBlock(block, 0);
    auto* outline = go->AddComponent<OutlineActivatorByDistance>();
    outline->renderers = {Ref<MeshRenderer>(renderer), Ref<MeshRenderer>()};  // a missing entry is skipped
    outline->outlineWidth = 2.f;
    outline->deacivateOnStart = deactivateOnStart;
    return outline;
  }
  static float Drawn(OutlineActivatorByDistance* outline) {
    return outline->renderers[0]->ResolvedFloat(0, "_Outline");
  }
};

struct DistanceCase {
  float propZ;  // the player stands at z 10
  float outlineDistance;
  bool shown;
};

class OutlineDistance : public OutlineTest, public ::testing::WithParamInterface<DistanceCase> {};

// The flag alive tells whether the watch is still running, so it is the opposite of shown: once
// the outline is on, there is nothing left to watch for.
TEST_P(OutlineDistance, ShowsWithinTheEnemyOutlineDistanceAlongZ) {
  const DistanceCase c = GetParam();
  tuning->outlineActivateDistance = c.outlineDistance;
  OutlineActivatorByDistance* outline = MakeProp(c.propZ);
  engine.Tick();  // the first check runs at once
  EXPECT_EQ(outline->isOutlineActive, c.shown);
  EXPECT_EQ(outline->alive, !c.shown);
  EXPECT_FLOAT_EQ(Drawn(outline), c.shown ? 2.f : 0.f);
}

// The distance is the prop's z less the player's 10. So 18.5 gives 8.5 and misses a reach of 8,
// while 18 gives exactly 8 and counts. A prop at 4 gives -6, which is below any reach used here,
// so passed props are shown too.
INSTANTIATE_TEST_SUITE_P(Cases, OutlineDistance,
                         ::testing::Values(DistanceCase{40.f, 8.f, false},   // far ahead
                                           DistanceCase{18.5f, 8.f, false},  // just outside
                                           DistanceCase{18.f, 8.f, true},    // on the limit
                                           DistanceCase{12.f, 8.f, true},
                                           DistanceCase{4.f, 8.f, true},     // already passed: negative
                                           DistanceCase{18.f, 3.f, false},   // the scene's own tuning
                                           DistanceCase{12.f, 3.f, true}));

TEST_F(OutlineTest, SwitchesOnWithinATenthOfASecondOfThePlayerComingNear) {
  OutlineActivatorByDistance* outline = MakeProp(30.f);
  engine.Simulate(1.0);
  ASSERT_FALSE(outline->isOutlineActive);
  // The distance drops from 20 to 7.5. The simulated 0.12 s is a little over the tenth of a second
  // between checks, so one check must fall within it.
  player->SetPosition(Vector3(0, 0, 22.5f));
  engine.Simulate(0.12);
  EXPECT_TRUE(outline->isOutlineActive);
  EXPECT_FLOAT_EQ(Drawn(outline), 2.f);
}

TEST_F(OutlineTest, OneShotOnceShown) {
  OutlineActivatorByDistance* outline = MakeProp(12.f);
  engine.Simulate(0.3);
  ASSERT_TRUE(outline->isOutlineActive);
  EXPECT_EQ(outline->RunningRoutineCount(), 0u);  // the watch has ended
  player->SetPosition(Vector3(0, 0, -100));         // far behind again: it stays shown
  engine.Simulate(0.5);
  EXPECT_FLOAT_EQ(Drawn(outline), 2.f);

  // Switching off by hand does not revive the watch: the player next stands level with the prop,
  // at distance 0, and the outline still stays off.
  outline->Deactivate();
  player->SetPosition(Vector3(0, 0, 12));
  engine.Simulate(0.5);
  EXPECT_FALSE(outline->isOutlineActive);  // nothing restarts the watch
  EXPECT_FLOAT_EQ(Drawn(outline), 0.f);
}

TEST_F(OutlineTest, KeepsTheAuthoredOutlineUntilNearWhenNotDeactivatedOnStart) {
  // With the flag off, the start leaves the material values alone, yet the component still counts
  // the outline as inactive until its own check succeeds.
  OutlineActivatorByDistance* outline = MakeProp(40.f, false);
  engine.Simulate(0.5);
  EXPECT_FLOAT_EQ(Drawn(outline), 5.f);
  EXPECT_FALSE(outline->isOutlineActive);
}

TEST_F(OutlineTest, WaitsQuietlyForALevelThatComesLater) {
  // The manager stays but has no level. The prop is put only 2 from the player, so the missing
  // level is the one thing that holds the outline back.
  LevelManager::I()->CurrentLevel = {};
  testing_support::LogCapture log;
  OutlineActivatorByDistance* outline = MakeProp(12.f);
  engine.Simulate(0.5);
  EXPECT_FALSE(outline->isOutlineActive);
  EXPECT_TRUE(log.Contains("no current level"));

  auto* level = GameObject::Create("late level")->AddComponent<LevelScript>();
  level->Player = Ref<Transform>(player);
  // The watch went on during the wait, so a level assigned later is picked up without restarting
  // the prop.
  LevelManager::I()->CurrentLevel = Ref<LevelScript>(level);
  engine.Simulate(0.2);
  EXPECT_TRUE(outline->isOutlineActive);
}

TEST(LevelScriptTest, ZDistanceIsSignedAndMeasuredFromTheChosenPoint) {
  Engine engine;
  auto* level = GameObject::Create("level")->AddComponent<LevelScript>();
  // Without a player the distance is infinite, so a test for being within some reach fails by
  // itself and callers need no separate check.
  EXPECT_EQ(level->ZDistanceToPlayer(Vector3(0, 0, 5), false), std::numeric_limits<float>::infinity());
  Transform* player = GameObject::Create("player")->transform();
  player->SetPosition(Vector3(7, 2, 10));
  Transform* look = GameObject::Create("look", player)->transform();
  // A child of the player, so its world z is 10 + 1.5 = 11.5. Measured from there, the point at z
  // 14 is 2.5 ahead instead of 4.
  look->SetLocalPosition(Vector3(0, 1, 1.5f));
  level->Player = Ref<Transform>(player);
  level->PlayerLookTarget = Ref<Transform>(look);
  EXPECT_FLOAT_EQ(level->ZDistanceToPlayer(Vector3(-50, 9, 14), false), 4.f);  // only z counts
  EXPECT_FLOAT_EQ(level->ZDistanceToPlayer(Vector3(0, 0, 4), false), -6.f);     // behind: negative
  EXPECT_FLOAT_EQ(level->ZDistanceToPlayer(Vector3(0, 0, 14), true), 2.5f);
}

}  // namespace
