/*
 * Checks how a group tracks its members from initialisation through activation to the report that
 * all are dead, and how the level-end crowd generates its own members. A group fills its alive
 * list when it initialises, either at creation or on the board's damage report, and each member's
 * death takes one away. Fields that steer this must be set before the group starts, so objects are
 * built inactive or changed before the first tick. The crowd needs many frames, since it adds its
 * enemies gradually.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "EnemyScene.h"
#include "engine/scene/Templates.h"
#include "game/enemies/EnemyGroupLevelEnd.h"
#include "game/merge/GridMerge.h"
#include "game/runner/PlayerCollectible.h"

namespace enemy_testing {
namespace {

TEST_F(EnemyScene, GroupReportsAllDeadOnceWhenItsLastMemberDiesThenReleasesItsPickups) {
  // Registered before the group is made, because initialising the group already creates its pickup
  // from this template.
  Templates::Register("bundle", [](GameObject& root) { root.AddComponent<PlayerCollectible>(); });
  tuning->collectibleTemplate = "bundle";
  PlainEnemy* a = MakeEnemy();
  PlainEnemy* b = MakeEnemy(Vector3(2, 0, 20));
  EnemyGroup* group = MakeGroup({a, b}, true);
  ASSERT_EQ(group->collectibles.size(), 1u);
  int reports = 0;
  // Starts at the wrong answer, so the check below also fails if the listener never writes to it.
  bool releasedBeforeListener = true;
  auto connection1 = group->onAllDead.Add([&](EnemyGroup* g) {
    ++reports;
    releasedBeforeListener = g->collectibles[0]->IsActive;
  });
  a->Hit(Arrow(3), Vector3::zero(), Vector3::back());
  a->Die();  // a second death of the same member counts once
  EXPECT_EQ(reports, 0);
  b->InstantKill();
  EXPECT_EQ(reports, 1);
  // The listener still saw an inactive pickup, so release comes after the listeners have run. One
  // that wants to use the pickups cannot do so from inside the event.
  EXPECT_FALSE(releasedBeforeListener);
  EXPECT_TRUE(group->collectibles[0]->IsActive);
  b->Die();
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(group->AllEnemiesDead());
}

TEST_F(EnemyScene, GroupWaitingForTheBoardInitialisesOnItsReport) {
  auto* board = GameObject::Create("board")->AddComponent<GridMerge>();
  PlainEnemy* enemy = MakeEnemy();
  GameObject* go = GameObject::Create("group");
  auto* group = go->AddComponent<EnemyGroup>();  // ArrowsReady by default
  group->enemies = {Ref<EnemyBase>(enemy)};
  engine.Tick();
  EXPECT_FALSE(group->didInit);
  // The answer is true while nobody has been counted as alive yet, so it means a cleared group
  // only once didInit is true.
  EXPECT_TRUE(group->AllEnemiesDead());  // also before initialisation
  EXPECT_FALSE(enemy->group);
  board->onDamageRegistered.Invoke();
  EXPECT_TRUE(group->didInit);
  EXPECT_EQ(enemy->group.get(), group);
  EXPECT_FALSE(group->AllEnemiesDead());
}

TEST_F(EnemyScene, EmptyGroupNeverReportsAllDead) {
  // This group has nobody alive from the outset, yet that must not pass for having just been
  // cleared, which would set off the listeners at once.
  EnemyGroup* group = MakeGroup({}, true);
  int reports = 0;
  auto connection2 = group->onAllDead.Add([&](EnemyGroup*) { ++reports; });
  Advance(0.5f);
  EXPECT_EQ(reports, 0);
}

TEST_F(EnemyScene, ActivationWalksWithTheSharedSpeedsOrPutsNonWalkersInTheirSecondIdle) {
  PlainEnemy* walker = MakeEnemy();
  PlainEnemy* idler = MakeEnemy(Vector3(2, 0, 20), [](PlainEnemy& e) { e.hasSecondIdle = true; });
  engine.Tick();
  MakeGroup({walker}, true);
  EXPECT_EQ(walker->CurrentState(), EnemyBase::State::Walking);
  // Exact because the scene's speed range is 2 to 2, which leaves nothing to chance.
  EXPECT_FLOAT_EQ(walker->currentSpeed, 2.f);
  EnemyGroup* still = MakeGroup({idler}, false);
  // Changed between initialisation and activation, which is why the group was made without
  // activating it: Activate reads the flag to choose between walking and idling.
  still->walkingEnemies = false;
  still->Activate();
  EXPECT_EQ(idler->CurrentState(), EnemyBase::State::Idle);
}

TEST_F(EnemyScene, ClimaxGroupHidesItsMembersOnPushBackWithoutKillingThem) {
  PlainEnemy* a = MakeEnemy();
  EnemyGroup* group = MakeGroup({a}, true);
  group->isClimaxGroup = true;
  group->PushBack();
  // Hidden is not dead: the member stays counted as alive, so hiding a whole group does not report
  // it as cleared.
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_FALSE(group->AllEnemiesDead());
}

TEST_F(EnemyScene, PlainGroupWithDistanceChecksActivatesWhenThePlayerComesNearInTheRun) {
  PlainEnemy* enemy = MakeEnemy();
  GameObject* go = GameObject::Create("group");
  go->SetActive(false);
  go->transform()->SetPosition(Vector3(0, 0, 20));
  auto* group = go->AddComponent<EnemyGroup>();
  group->initType = EnemyGroup::InitType::Creation;
  group->runDistanceChecks = true;
  group->enemies = {Ref<EnemyBase>(enemy)};
  // Everything above is in place before the group wakes, as its start reads the fields and its
  // position is what the distance is measured from.
  go->SetActive(true);
  states->CurrentState = GameStatesController::State::Runner;
  engine.StepFrames(2);
  // The player is still at z 0, 20 away, so being in the run is not enough by itself.
  EXPECT_FALSE(group->didActivate);
  player->transform()->SetPosition(Vector3(0, 0, 12.5f));  // 7.5 away: within activation and outline
  engine.StepFrames(2);
  EXPECT_TRUE(group->didActivate);
  EXPECT_TRUE(group->outlineActivated);
  EXPECT_FLOAT_EQ(enemy->rend->ResolvedFloat(0, "_Outline"), 1.f);
}

// A crowd of 5 columns and 3 rows at (4, 0, 100) with counts 10 to 30.
class Crowd : public EnemyScene {
 protected:
  EnemyGroupLevelEnd* crowd = nullptr;

  void SetUp() override {
    EnemyScene::SetUp();
    Templates::Register("crowd enemy", [](GameObject& root) {
      root.AddComponent<Rigidbody>()->SetUseGravity(false);
      root.AddComponent<PlainEnemy>()->countActive = true;
    });
    GameObject* go = GameObject::Create("crowd");
    // Kept inactive until all fields are set. SetUp does not tick after switching it on, so a test
    // can still change the layout before the first enemy is generated.
    go->SetActive(false);
    go->transform()->SetPosition(Vector3(4, 0, 100));
    crowd = go->AddComponent<EnemyGroupLevelEnd>();
    crowd->initType = EnemyGroup::InitType::Creation;
    crowd->spawnCollectible = false;
    crowd->enemyTemplate = "crowd enemy";
    crowd->xCount = 5;
    // The two values are the ends of a range; equal ends fix the number of rows at 3.
    crowd->zCounts = {3, 3};
    crowd->xStep = 1.f;
    crowd->zStep = 2.f;
    crowd->countInterval = {10, 30};
    go->SetActive(true);
  }
};

TEST_F(Crowd, GeneratesCentredRowsWithCountsAlongTheCurveOneEnemyPerFrame) {
  engine.Tick();
  // A single tick must not build the whole crowd, which spreads the cost; 30 frames are ample for
  // 15 enemies.
  EXPECT_LT(crowd->enemies.size(), 3u);
  engine.StepFrames(30);
  ASSERT_EQ(crowd->enemies.size(), 15u);
  EXPECT_FALSE(crowd->waitingForRunner);
  std::set<std::pair<int, int>> cells;
  for (auto& e : crowd->enemies) {
    const Vector3 p = e->transform()->position();
    cells.insert({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))});
    const int row = static_cast<int>(std::lround((p.z - 100.f) / 2.f));
    // The rows share out the interval 10 to 30 evenly: z 100 is row 0 with 10, z 102 has 20 and z
    // 104 has 30.
    EXPECT_EQ(e->count, 10 + 10 * row);
    EXPECT_EQ(e->group.get(), crowd);
  }
  // Five columns a step of 1 apart, centred on x 4, cover x 2 to 6. As 15 enemies fill 15
  // different cells, no cell is taken twice.
  for (int x = 2; x <= 6; ++x)
    for (int z : {100, 102, 104}) EXPECT_TRUE(cells.count({x, z})) << x << "," << z;
  EXPECT_EQ(crowd->aliveEnemies.size(), 15u);
}

TEST_F(Crowd, SingleRowTakesTheLastCountAndTheEndColour) {
  // One row leaves nothing to spread the interval over, so the crowd goes straight to its upper
  // end, 30, and that count maps to the last key of the colour spectrum.
  crowd->zCounts = {1, 1};
  crowd->colorSpectrum.SetKeys({{Color::green(), 0.f}, {Color::red(), 1.f}}, {{1.f, 0.f}, {1.f, 1.f}});
  engine.StepFrames(10);
  ASSERT_EQ(crowd->enemies.size(), 5u);
  for (auto& e : crowd->enemies) EXPECT_EQ(e->count, 30);
  EXPECT_EQ(crowd->GetColorFromCount(30, 0.f), Color::red());
}

TEST_F(Crowd, LastCrowdDeathReportsOnce) {
  engine.StepFrames(30);
  int reports = 0;
  auto connection3 = crowd->onAllDead.Add([&](EnemyGroup*) { ++reports; });
  crowd->Activate();
  // Walks a copy, so the loop holds even if a death changes the crowd's own list.
  for (auto& e : std::vector<Ref<EnemyBase>>(crowd->enemies)) e->InstantKill();
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace enemy_testing
