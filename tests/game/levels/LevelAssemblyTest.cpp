/*
 * Builds whole levels from the shipped content and checks the single spline that their pieces are
 * joined into: its length, its triggers, the objects along it and what happens at its end.
 * BuildLevel does the common work: it stores the level number, creates the player and the level
 * service, loads the content, sends the level and steps frames until it is assembled. A test that
 * needs other content sets beforeLevel before it calls BuildLevel. One test skips all that and
 * joins two hand-made splines directly, so that each mapped value can be worked out by hand.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/spline/Node.h"
#include "engine/spline/SplineFollower.h"
#include "game/states/GameStatesController.h"
#include "game/levels/LevelContent.h"
#include "game/levels/LevelGenerationElement.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelMatrixHolder.h"
#include "game/levels/LevelPiecesProvider.h"
#include "game/runner/PlayerMovementController.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace quiver;

namespace {

// Turns a position given as a fraction of the spline into a distance from its start, which can be
// compared with sums of piece lengths.
float Along(const SplineComputer& s, double percent) { return s.CalculateLength(0.0, percent); }

// The game scene's level part, from the shipped content: the level service, a player with its
// follower, and the state machine.
class LevelAssemblyTest : public testing_support::EngineFixture {
 protected:
  LevelManager* manager = nullptr;
  LevelMatrixHolder* matrix = nullptr;
  SplineFollower* follower = nullptr;
  GameStatesController* states = nullptr;
  std::function<void()> beforeLevel;  // after the content is read, before the level is built

  void SetUp() override {
    PlayerPrefs::DeleteAll();
  }

  LevelScript* BuildLevel(int levelIndex) {
    // The level number goes in through the stored preference, so it has to be written before the
    // level service starts.
    PlayerPrefs::SetInt("LevelCount", levelIndex);
    GameObject* player = GameObject::Create("Player");
    auto* movement = player->AddComponent<PlayerMovementController>();
    follower = player->AddComponent<SplineFollower>();
    // With following off, the frames stepped below don't carry the player along the track; a test
    // moves it by hand.
    follower->follow = false;
    movement->splineFollower = Ref<SplineFollower>(follower);
    movement->lookTarget = Ref<Transform>(GameObject::Create("LookTarget", player->transform())->transform());

    GameObject* levels = GameObject::Create("Levels");
    // The three components stay inactive while LoadAll fills them and the hook changes them, so
    // they start with complete content.
    levels->SetActive(false);
    manager = levels->AddComponent<LevelManager>();
    matrix = levels->AddComponent<LevelMatrixHolder>();
    auto* provider = levels->AddComponent<LevelPiecesProvider>();
    LevelContent::LoadAll(*manager, *matrix, *provider);
    if (beforeLevel) beforeLevel();
    levels->SetActive(true);
    states = GameObject::Create("States")->AddComponent<GameStatesController>();
    manager->SendNewLevel();
    LevelScript* level = manager->CurrentLevel.get();
    // The level object exists as soon as it is sent, but its joined spline is ready only some
    // frames later.
    engine.StepFrames(40);
    return level;
  }
};

TEST_F(LevelAssemblyTest, TheLevelSplineJoinsEveryPieceEndToEnd) {
  LevelScript* level = BuildLevel(0);  // Straight, Gates, level end 0
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->levelData, (std::vector<std::string>{"Piece_Straight", "Piece_Gates", "End_Hexa_0"}));
  SplineComputer* spline = level->currentSplineComputer.get();
  ASSERT_NE(spline, nullptr);
  // start 20 + straight 40 + gates 45 + level end 30 + finish 15
  EXPECT_NEAR(spline->CalculateLength(), 150.f, 0.05f);
  ASSERT_EQ(spline->triggerGroups.size(), 1u);
  std::vector<std::pair<std::string, float>> triggers;
  // Trigger positions are fractions of the whole spline, so they are turned into distances before
  // the comparison.
  for (const SplineTrigger& t : spline->triggerGroups[0].triggers) triggers.push_back({t.name, Along(*spline, t.position)});
  ASSERT_EQ(triggers.size(), 3u);
  EXPECT_EQ(triggers[0].first, "GateRow");
  // The gates piece starts at 20 + 40 = 60, so its trigger lies 15 into the piece. The level end
  // starts at 105 and the finish at 135, which puts their triggers 25 and 5 into them.
  EXPECT_NEAR(triggers[0].second, 75.f, 0.05f);
  EXPECT_EQ(triggers[1].first, "LevelEnd");
  EXPECT_NEAR(triggers[1].second, 130.f, 0.05f);
  EXPECT_EQ(triggers[2].first, "FinishLine");
  EXPECT_NEAR(triggers[2].second, 140.f, 0.05f);

  EXPECT_EQ(follower->spline(), spline) << "the player follows the joined spline";
  EXPECT_EQ(states->CurrentState, GameStatesController::State::Merge);
  EXPECT_LT(level->ZDistanceToPlayer(Vector3(0, 0, -5), false), 0.f) << "behind the player";
  EXPECT_GT(level->ZDistanceToPlayer(Vector3(0, 0, 50), true), 0.f);
}

TEST_F(LevelAssemblyTest, ATurnedEndPointLeadsTheNextPieceAlongTheTurn) {
  LevelScript* level = BuildLevel(2);  // Straight, TurnRight, Gates, level end 0
  SplineComputer* spline = level->currentSplineComputer.get();
  ASSERT_NE(spline, nullptr);
  // The turn is 10 straight, a diagonal across a 10 by 10 square, and 10 straight again, about
  // 34.14 in all.
  const float turn = 10.f + std::sqrt(200.f) + 10.f;
  EXPECT_NEAR(spline->CalculateLength(), 20.f + 40.f + turn + 45.f + 30.f + 15.f, 0.05f);
  const Vector3 end = spline->EvaluatePosition(1.0);
  // The track runs 20 + 40 along z, and the turn adds 20 in both x and z, reaching (20, 80). The
  // remaining 45 + 30 + 15 = 90 then runs along x, which gives x = 110 and leaves z at 80. Had the
  // turn's end direction been ignored, z would have kept growing.
  EXPECT_NEAR(end.x, 110.f, 0.01f);
  EXPECT_NEAR(end.z, 80.f, 0.01f);
}

TEST_F(LevelAssemblyTest, ALevelWithoutPiecesStillJoinsStartAndEnd) {
  PlayerPrefs::SetInt("LevelCount", 0);
  LevelScript* level = BuildLevel(0);
  (void)level;
  // A second level object on the same scene, with an empty test row.
  matrix->testLevelActive = true;
  manager->SendNewLevel();
  // Read again after SendNewLevel, because CurrentLevel now refers to the second level.
  LevelScript* empty = manager->CurrentLevel.get();
  engine.StepFrames(20);
  ASSERT_NE(empty->currentSplineComputer.get(), nullptr);
  EXPECT_TRUE(empty->levelData.empty());
  EXPECT_NEAR(empty->currentSplineComputer->CalculateLength(), 20.f + 15.f, 0.05f);
}

TEST_F(LevelAssemblyTest, ReachingTheSplineEndWinsOnceAndSpendsThePatternRow) {
  LevelScript* level = BuildLevel(6);  // the reward-room pattern is due
  ASSERT_NE(level->currentSplineComputer.get(), nullptr);
  int ends = 0;
  auto connection1 = level->onEndReached.Add([&] { ++ends; });
  // BuildLevel leaves the game in Merge. The state is set to Runner first, so that reaching the
  // end is a win out of a run.
  states->CurrentState = GameStatesController::State::Runner;
  // Far longer than the level, so a single move reaches the end however long the track is.
  follower->Move(10000.f);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(follower->enabled()) << "the follower stops at the end";
  EXPECT_EQ(states->CurrentState, GameStatesController::State::Win);
  // The win raises the stored level from 6 to 7 and records one used row for pattern 0.
  EXPECT_EQ(PlayerPrefs::GetInt("LevelCount", 0), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("levelPattern0", 0), 1);
}

// The join itself: users, nodes and triggers of the merged piece move over.
TEST_F(LevelAssemblyTest, AJoinMapsClipRangesNodesAndTriggerDistances) {
  auto make = [](const char* name, std::vector<Vector3> points) {
    GameObject* go = GameObject::Create(name);
    auto* s = go->AddComponent<SplineComputer>();
    // Linear splines make each length the plain sum of its segments, so the expected distances are
    // exact.
    s->SetType(Spline::Type::Linear);
    std::vector<SplinePoint> p;
    for (Vector3 v : points) p.emplace_back(v);
    s->SetPoints(p);
    auto* e = go->AddComponent<LevelGenerationElement>();
    return std::pair{e, s};
  };
  // T is 120 long and M is 50 long, and M begins at the point where T ends. That shared point is
  // kept once, so 3 + 3 points become 5 and the lengths add up to 170.
  auto [tElement, t] = make("T", {{0, 0, 0}, {0, 0, 60}, {0, 0, 120}});
  auto [mElement, m] = make("M", {{0, 0, 120}, {0, 0, 140}, {0, 0, 170}});
  (void)mElement;
  // AddTrigger takes a fraction of the spline, and Travel works out the one that lies 50 along T.
  t->AddTrigger(0, t->Travel(0.0, 50.f), SplineTrigger::Type::Forward, "own");
  m->AddTrigger(0, m->Travel(0.0, 30.f), SplineTrigger::Type::Forward, "piece");
  Node* node = GameObject::Create("node")->AddComponent<Node>();
  m->ConnectNode(node, 2);
  auto* user = GameObject::Create("user")->AddComponent<SplineFollower>();
  user->SetSpline(m);

  tElement->MergeSplines(m, true, LevelGenerationElement::MergingSide::Start);

  EXPECT_EQ(t->pointCount(), 5);
  EXPECT_NEAR(t->CalculateLength(), 170.f, 0.01f);
  ASSERT_EQ(t->triggerGroups.size(), 1u);
  ASSERT_EQ(t->triggerGroups[0].triggers.size(), 2u);
  EXPECT_NEAR(Along(*t, t->triggerGroups[0].triggers[0].position), 50.f, 0.01f);
  // The piece's trigger was 30 into M, and M now begins at 120. T's own trigger stays at 50
  // although its fraction changes from 50/120 to 50/170.
  EXPECT_NEAR(Along(*t, t->triggerGroups[0].triggers[1].position), 150.f, 0.01f);
  // Point 2 of M becomes point 4 of T: T's three points come first and M's first point is the
  // shared one.
  EXPECT_EQ(t->GetNode(4), node);
  EXPECT_EQ(user->spline(), t);
  // Clip ranges are mapped by segment count and not by length; by length the piece would begin at
  // 120/170, about 0.71.
  EXPECT_NEAR(user->clipFrom(), 0.5, 1e-12) << "2 of the 4 joined segments came from the piece";
  EXPECT_NEAR(user->clipTo(), 1.0, 1e-12);
}

}  // namespace

namespace {
// A marker template that records nothing but its pose.
void RegisterMarker() {
  Templates::Register("TestMarker", [](GameObject&) {});
}

std::vector<GameObject*> Markers(Transform* under) {
  std::vector<GameObject*> out;
  // Looks at direct children only; a marker nested deeper isn't found.
  for (int i = 0; i < under->childCount(); ++i)
    if (GameObject* g = under->GetChild(i)->gameObject(); g->name() == "TestMarker") out.push_back(g);
  return out;
}
}  // namespace

TEST_F(LevelAssemblyTest, PieceObjectsStandAtTheirDistanceAlongTheJoinedSplineUnderTheLevel) {
  // Runs after LoadAll, which fills the same holders, and before they are activated, so the level
  // is built from this piece.
  beforeLevel = [this] {
    RegisterMarker();
    LevelContent::RegisterPieces(nlohmann::json::parse(R"({"pieces": [
      {"name": "Piece_Marked", "splineType": "Linear", "points": [[0, 0, 0], [0, 0, 10], [10, 0, 20], [20, 0, 20]],
       "endYaw": 90,
       "objects": [{"template": "TestMarker", "at": 5, "offset": [2, 1, 0], "yaw": 90},
                   {"template": "NoSuchTemplate", "at": 3},
                   {"template": "TestMarker", "at": 500}]}]})"));
    matrix->testLevelActive = true;
    matrix->testLevel = {LevelInFinalList::FromPieces({"Piece_Marked"})};
  };
  LevelScript* level = BuildLevel(0);
  ASSERT_NE(level, nullptr);
  std::vector<GameObject*> markers = Markers(level->levelParent.get());
  ASSERT_EQ(markers.size(), 2u) << "the unknown template is skipped, the far one clamped to the piece end";
  // The piece starts after the 20 m start piece: 5 m in, still on its first straight along +z.
  const Vector3 p = markers[0]->transform()->position();
  // The marker stands at 20 + 5 = 25 along z, and its offset of (2, 1, 0) moves it 2 to the right
  // and 1 up.
  EXPECT_NEAR(p.x, 2.f, 0.01f) << "offset x is to the track's right";
  EXPECT_NEAR(p.y, 1.f, 0.01f);
  EXPECT_NEAR(p.z, 25.f, 0.01f);
  const Vector3 f = markers[0]->transform()->forward();
  EXPECT_NEAR(f.x, 1.f, 0.01f) << "yaw 90 turns the object from along the track to its right";
  // Clamped to the end of the turn: 20 m right and 20 m ahead of the piece start.
  const Vector3 e = markers[1]->transform()->position();
  // The piece ends at (20, 0, 20) in its own space and starts at z = 20, so the object asked for
  // at 500 ends up at (20, 0, 40).
  EXPECT_NEAR(e.x, 20.f, 0.05f);
  EXPECT_NEAR(e.z, 40.f, 0.05f);
}
