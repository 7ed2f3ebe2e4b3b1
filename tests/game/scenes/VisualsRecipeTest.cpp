/*
 * Checks that what the game scene builds can be seen: templates have shapes, meshes are shared
 * between loads, puppet limbs follow their bodies and the road covers its spline. Level() loads a
 * level by number and LevelWith() searches for one holding a given piece. Three helpers then judge
 * the renderers, from drawn right now to drawable once shown. The choice between them matters,
 * because parts of the scene are hidden at the moment a test looks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/puppet/Puppet.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "game/enemies/EnemyBase.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScript.h"
#include "game/merge/GridElement.h"
#include "game/runner/PlayerGun.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/RoadStrip.h"
#include "game/scenes/VisualsRecipe.h"
#include "game/track/PowerUpHit.h"
#include "support/EngineFixture.h"

using namespace quiver;
using namespace engine;

namespace {

// Drawn: an enabled renderer on an active object with a material and a mesh with triangles.
bool Drawn(const MeshRenderer& r) {
  // The tests run left to right, so a missing filter or mesh ends the check before the index list
  // is read. An empty index list counts as not drawn, as it has no triangles.
  const MeshFilter* filter = r.GetComponent<MeshFilter>();
  return r.isVisible() && filter && filter->sharedMesh() && !filter->sharedMesh()->data().indices.empty();
}

// Something below `go` (itself included) is drawn.
bool ShowsSomething(const GameObject& go) {
  // Passing false skips inactive children, so a shape that is present but hidden does not count
  // here.
  for (MeshRenderer* r : go.GetComponentsInChildren<MeshRenderer>(false))
    if (Drawn(*r)) return true;
  return false;
}

// A shape below `go` that draws once `go` is shown.
bool HasShape(const GameObject& go) {
  // Hidden children are included and the conditions are spelled out instead of calling Drawn(),
  // whose isVisible() also needs an active object and would reject everything below a hidden one.
  for (MeshRenderer* r : go.GetComponentsInChildren<MeshRenderer>(true)) {
    const MeshFilter* filter = r->GetComponent<MeshFilter>();
    if (r->enabled() && r->sharedMaterial() && filter && filter->sharedMesh() && !filter->sharedMesh()->data().indices.empty())
      return true;
  }
  return false;
}

class VisualsRecipeTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override { SceneManager::RegisterScene(1, "Game", BuildGameScene); }

  LevelScript* Level(int index) {
    PlayerPrefs::SetInt("LevelCount", index);
    SceneManager::LoadScene(1);
    engine.StepFrames(60);
    LevelManager* manager = LevelManager::I();
    return manager ? manager->CurrentLevel.get() : nullptr;
  }
  // Loads levels 0 to 23 in turn and returns at the first that lists the piece, so the matching
  // scene is the one left loaded. Null means either that a load gave no level or that no level in
  // the range has the piece. Each try is a full scene load of 60 frames.
  LevelScript* LevelWith(const char* piece) {
    for (int index = 0; index < 24; ++index) {
      LevelScript* level = Level(index);
      if (!level) return nullptr;
      if (std::find(level->levelData.begin(), level->levelData.end(), piece) != level->levelData.end()) return level;
    }
    return nullptr;
  }
};

// Objects no player sees as a shape of their own: effects, volumes that only change the run (the
// eraser, the fog), containers that place other templates
// (which carry the shapes), the pieces whose road is drawn along the joined spline, and the thrown
// things whose shape comes from the visual they carry; and blocks of the UI, which their canvas draws.
const std::set<std::string> kLeftWithoutVisual = {
    "MergeFinishEffect", "MergePoof", "Enemy_Eraser", "FogArea", "Piece_Pads",        "MergePiece",   "RunnerArrow", "PowerUpRandomizer", "GatePair1",
    "GatePair2",         "GatePairSame",     "HexField",       "Piece_Start",       "Piece_Straight",
    "Piece_Gates",       "Piece_Enemies",    "Piece_Dartboard", "Piece_TurnRight", "Piece_TurnLeft", "Piece_Boss",
    "Piece_BonusRoom",   "Piece_Enemies_Puppets", "Piece_Enemies_Erased", "Piece_Boss_Classic", "Piece_Boss_Ragdoll",
    "Piece_Boss_Limb",   "Piece_Blockers",   "Piece_DartColumns", "Piece_HexBlocks", "Piece_RollReward",
    "Piece_StickTargets", "Piece_RotatingPlatform", "Piece_Boss_Ragdolls", "BossPushTrigger", "BossPushCloseTrigger",
    "MessageBlock",
};
// The pooled particle effects ("Effect_GateHit", ...) are effects too.
bool IsEffect(const std::string& name) { return name.rfind("Effect_", 0) == 0; }

// Compares two sources in both directions. A template with neither a visual nor an exemption lands
// in uncovered; one that has both lands in the second list, which keeps the exemption set from
// going stale. A new template therefore needs either a visual or an entry in the set.
TEST_F(VisualsRecipeTest, EveryTemplateOfTheGameSceneHasAVisualOrIsKnownToHaveNone) {
  ASSERT_NE(Level(0), nullptr);
  const std::vector<std::string> decorated = TemplatesWithVisuals();
  const std::set<std::string> withVisual(decorated.begin(), decorated.end());
  std::vector<std::string> uncovered, listedButDecorated;
  for (const std::string& name : Templates::Names()) {
    const bool has = withVisual.count(name) > 0, left = kLeftWithoutVisual.count(name) > 0 || IsEffect(name);
    if (!has && !left) uncovered.push_back(name);
    if (has && left) listedButDecorated.push_back(name);
  }
  // Comparing with an empty vector, rather than asking empty(), makes a failure print the template
  // names.
  EXPECT_EQ(uncovered, std::vector<std::string>()) << "templates a player may see without a shape";
  EXPECT_EQ(listedButDecorated, std::vector<std::string>());
}

TEST_F(VisualsRecipeTest, AReloadKeepsTheParsedMeshesAndShapesEveryObjectOnce) {
  // Takes the mesh of the first active grid cell, or null when there are no cells or the cell has
  // no filter.
  auto cellMesh = [] {
    std::vector<GridElement*> cells = Object::FindObjectsOfType<GridElement>(false);
    const MeshFilter* filter = cells.empty() ? nullptr : cells.front()->GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
  };
  ASSERT_NE(Level(0), nullptr);
  // Holding this shared pointer keeps the first mesh alive through the reloads. Its address cannot
  // be reused for a new mesh, so equal pointers below really mean the same mesh.
  const std::shared_ptr<Mesh> first = cellMesh();
  ASSERT_TRUE(first);
  for (int index : {1, 2}) {
    SCOPED_TRACE("level " + std::to_string(index));
    ASSERT_NE(Level(index), nullptr);
    EXPECT_EQ(cellMesh(), first) << "the mesh parsed at the first build is the one every level uses";
    // Objects kept across the reloads (the pooled arrow visuals) are not shaped again.
    for (Transform* t : Object::FindObjectsOfType<Transform>(true)) {
      int shapes = 0;
      // The comparison adds 1 for each direct child named ~Visual. Zero is fine, as not every
      // object has a shape; two would mean that an object was shaped twice.
      for (int i = 0; i < t->childCount(); ++i) shapes += t->GetChild(i)->gameObject()->name() == "~Visual";
      EXPECT_LE(shapes, 1) << t->gameObject()->name();
    }
  }
}

TEST_F(VisualsRecipeTest, TheBoardTheBowTheGatesAndTheEnemiesAreDrawnAfterTheLevelStarts) {
  LevelScript* level = LevelWith("Piece_Enemies_Puppets");
  ASSERT_NE(level, nullptr);
  std::vector<GridElement*> cells = Object::FindObjectsOfType<GridElement>(false);
  ASSERT_FALSE(cells.empty());
  for (GridElement* cell : cells) {
    // The same renderer has to be both visible and the one in rend, or colour changes would go to
    // something the player does not see.
    auto* r = cell->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(Drawn(*r)) << "cell " << cell->columnIndex << "," << cell->rowIndex;
    EXPECT_EQ(cell->rend.get(), r) << "the game colours the drawn renderer";
  }
  // The merge phase keeps its bow hidden until the run; its shape is there for when it shows.
  std::vector<PlayerGun*> bows = Object::FindObjectsOfType<PlayerGun>(true);
  ASSERT_FALSE(bows.empty());
  // HasShape() is used since a hidden bow would fail ShowsSomething() even with its shape in
  // place.
  for (PlayerGun* bow : bows) EXPECT_TRUE(HasShape(*bow->gameObject())) << bow->gameObject()->name();

  std::vector<PowerUpHit*> gates = level->levelParent->gameObject()->GetComponentsInChildren<PowerUpHit>(false);
  ASSERT_FALSE(gates.empty());
  for (PowerUpHit* gate : gates) EXPECT_TRUE(ShowsSomething(*gate->gameObject())) << gate->gameObject()->name();

  // Inactive enemies are included, so the loop asks only for a renderer with a mesh and not for
  // one that is drawn at this moment.
  std::vector<EnemyBase*> enemies = level->levelParent->gameObject()->GetComponentsInChildren<EnemyBase>(true);
  ASSERT_FALSE(enemies.empty());
  for (EnemyBase* enemy : enemies) {
    ASSERT_TRUE(enemy->rend) << enemy->gameObject()->name() << ": the enemy's colour reaches its shape";
    // The cast gives null if rend holds another kind of renderer, and the assert then stops before
    // the mesh filter is read.
    auto* r = dynamic_cast<MeshRenderer*>(enemy->rend.get());
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->GetComponent<MeshFilter>() && r->GetComponent<MeshFilter>()->sharedMesh());
  }
}

TEST_F(VisualsRecipeTest, APuppetsLimbsFollowItsMusclesAndTakeNoColliders) {
  LevelScript* level = LevelWith("Piece_Enemies_Puppets");
  ASSERT_NE(level, nullptr);
  std::vector<Puppet*> puppets = level->levelParent->gameObject()->GetComponentsInChildren<Puppet>(true);
  ASSERT_FALSE(puppets.empty());
  Puppet* puppet = puppets.front();
  // The limb is a direct child, named ~Limb, of the object that carries the muscle's collider.
  // Null means the muscle has no shape.
  auto limbOf = [](const Muscle& m) -> Transform* {
    Transform* body = m.collider->transform();
    for (int i = 0; i < body->childCount(); ++i)
      if (body->GetChild(i)->gameObject()->name() == "~Limb") return body->GetChild(i);
    return nullptr;
  };
  // Filled in muscle order, one entry per muscle, because the second loop reads before[i] with the
  // same index. A missing limb ends the test first, so the two cannot get out of step.
  std::vector<Vector3> before;
  for (const Muscle& m : puppet->muscles) {
    Transform* limb = limbOf(m);
    ASSERT_NE(limb, nullptr) << m.name;
    EXPECT_EQ(limb->gameObject()->GetComponent<Collider>(), nullptr) << m.name;
    EXPECT_TRUE(Drawn(*limb->gameObject()->GetComponent<MeshRenderer>())) << m.name;
    before.push_back(limb->position());
  }
  // The shift is about 3.6 units long (the root of 9 + 4), well above the 1 unit each limb must
  // have moved.
  const Vector3 move(3.f, 0.f, 2.f);
  Transform* target = puppet->targetAnimator->transform();
  puppet->Teleport(target->position() + move, target->rotation());
  engine.StepFrames(1);
  for (size_t i = 0; i < puppet->muscles.size(); ++i) {
    const Muscle& m = puppet->muscles[i];
    Transform* limb = limbOf(m);
    const Vector3 body = m.rigidbody->transform()->position();
    // The first check says the limb still sits at its local place on the collider's object, the
    // second that it travelled. Both are needed: a puppet that never moved would pass the first
    // alone.
    EXPECT_LT(Vector3::Distance(limb->position(), m.collider->transform()->TransformPoint(limb->localPosition())), 1e-4f) << m.name;
    EXPECT_GT(Vector3::Distance(limb->position(), before[i]), 1.f) << m.name << " moved with its body at " << body.x;
  }
}

TEST_F(VisualsRecipeTest, TheRoadRunsAlongTheJoinedSplineAndIsBuiltOnlyWhenItChanges) {
  LevelScript* level = Level(2);  // with a turn
  ASSERT_NE(level, nullptr);
  engine.StepFrames(120);
  auto* road = level->GetComponentInChildren<RoadStrip>(true);
  ASSERT_NE(road, nullptr);
  ASSERT_TRUE(level->currentSplineComputer);
  const SplineComputer& spline = *level->currentSplineComputer;
  // The bounds are in the mesh's own space, so each spline point is brought into that space before
  // comparing. Only x and z are tested; height is left out.
  const Bounds b = road->mesh()->bounds();
  for (double percent : {0.0, 0.5, 1.0}) {
    const Vector3 p = road->transform()->InverseTransformPoint(spline.EvaluatePosition(percent));
    EXPECT_TRUE(b.min().x <= p.x && p.x <= b.max().x && b.min().z <= p.z && p.z <= b.max().z) << "at " << percent;
  }
  // One flat quad has two triangles, or 6 indices, so the road must consist of more than a single
  // quad.
  EXPECT_GT(road->mesh()->data().indices.size(), 6u);
  // The count is taken after the level has settled, so the 60 idle frames that follow must not add
  // to it.
  const int builds = road->rebuildCount();
  engine.StepFrames(60);
  EXPECT_EQ(road->rebuildCount(), builds) << "a road that does not change is not rebuilt";
}

}  // namespace
