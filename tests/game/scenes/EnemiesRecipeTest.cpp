/*
 * Loads the game scene with its shipped content and checks the enemies from three sides: the
 * tuning and templates are in place, the level pieces produce the expected enemies, and the level
 * matrix lists those pieces. Pieces are instantiated directly by name through PlacePiece, so a
 * test does not depend on which pieces a level picks. The physics runs for real, so a piece
 * without ground under its enemies shows as a fall.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/spline/SplineComputer.h"
#include "game/enemies/BalistaHealth.h"
#include "game/enemies/BasicEnemy.h"
#include "game/enemies/CamArrowEnemy.h"
#include "game/enemies/EnemyBossLimbController.h"
#include "game/enemies/EnemyClassic.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyEraserCollider.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/StupidBoss.h"
#include "game/levels/LevelContent.h"
#include "game/levels/LevelPieceObjects.h"
#include "game/scenes/GameScene.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace quiver;

namespace {

// The game scene with the shipped content.
class EnemiesRecipeTest : public testing_support::EngineFixture {
 protected:

  void SetUp() override {
    SceneManager::RegisterScene(1, "Game", BuildGameScene);
    SceneManager::LoadScene(1);
    engine.StepFrames(5);
  }

  // A piece of the level content with its objects placed along its own spline.
  GameObject* PlacePiece(const std::string& name) {
    // Each piece lands at this same pose, so two pieces placed in one test overlap.
    GameObject* piece = Templates::Instantiate(name, Vector3(0, 0, 200), Quaternion::identity(), nullptr);
    // Callers get null when no piece could be made and have to check before using it.
    if (!piece) return nullptr;
    // The piece must carry its own spline, which is dereferenced below to place the objects.
    const SplineComputer* spline = piece->GetComponent<SplineComputer>();
    // A piece can hold several of these components; each is given the full stretch of the spline,
    // from 0 to its length.
    for (LevelPieceObjects* objects : piece->GetComponents<LevelPieceObjects>())
      objects->Place(*spline, 0.f, spline->CalculateLength(), piece->transform());
    engine.StepFrames(2);
    return piece;
  }
};

TEST_F(EnemiesRecipeTest, TheGameScenePlacesTheEnemyTuningAndTemplates) {
  EnemyController* tuning = Object::FindObjectOfType<EnemyController>();
  ASSERT_NE(tuning, nullptr);
  EXPECT_EQ(tuning->deadEnemyLayer, 10) << "from content/enemies/settings.json";
  for (const char* name : {"Enemy_Basic", "Enemy_CamArrow", "Boss_Classic", "Boss_Ragdoll", "Boss_Limb", "Ballista",
                           "Ballista_Arrow", "Enemy_Eraser", "EnemyGroup_Basic", "EnemyGroup_ClassicBoss",
                           "EnemyGroup_RagdollBoss", "EnemyGroup_LimbBoss"})
    EXPECT_TRUE(Templates::Has(name)) << name;
}

TEST_F(EnemiesRecipeTest, TheLevelPiecesHoldEveryKindOfEnemy) {
  GameObject* puppets = PlacePiece("Piece_Enemies_Puppets");
  ASSERT_NE(puppets, nullptr);
  // The camera-arrow enemy is also found as a BasicEnemy, so it counts here and once more on its
  // own below: 3 + 1 = 4.
  EXPECT_EQ(puppets->GetComponentsInChildren<BasicEnemy>().size(), 4u) << "three and the camera-arrow variant";
  EXPECT_EQ(puppets->GetComponentsInChildren<CamArrowEnemy>().size(), 1u);
  EXPECT_NE(puppets->GetComponentInChildren<BalistaHealth>(), nullptr);
  EXPECT_NE(PlacePiece("Piece_Enemies_Erased")->GetComponentInChildren<EnemyEraserCollider>(), nullptr);
  GameObject* classic = PlacePiece("Piece_Boss_Classic");
  EnemyClassic* boss = classic->GetComponentInChildren<EnemyClassic>();
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->isBoss);
  // bossInstance is static, so it is checked before the other boss pieces are placed.
  EXPECT_EQ(EnemyClassic::bossInstance.get(), boss);
  EXPECT_NE(PlacePiece("Piece_Boss_Ragdoll")->GetComponentInChildren<StupidBoss>(), nullptr);
  GameObject* limb = PlacePiece("Piece_Boss_Limb");
  EnemyBossLimbController* limbBoss = limb->GetComponentInChildren<EnemyBossLimbController>();
  ASSERT_NE(limbBoss, nullptr);
  EnemyGroup* group = limb->GetComponentInChildren<EnemyGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->bosses.size(), 1u);
  EXPECT_EQ(limbBoss->aliveDieConditions.size(), 2u);
}

TEST_F(EnemiesRecipeTest, TheEnemiesStandOnTheTrackGroundRatherThanFallingThroughIt) {
  GameObject* runners = PlacePiece("Piece_Enemies");
  GameObject* puppets = PlacePiece("Piece_Enemies_Puppets");
  ASSERT_NE(runners, nullptr);
  ASSERT_NE(puppets, nullptr);
  // Counting guards the loop: with no enemies found, the checks inside it would never run and the
  // test would prove nothing.
  int run = 0, deadly = 0;
  for (EnemyClassic* enemy : runners->GetComponentsInChildren<EnemyClassic>()) {
    EXPECT_TRUE(enemy->isScaleDownEnemy) << "a run enemy the player runs into";
    EXPECT_FALSE(enemy->isBoss);
    ++run;
    deadly += enemy->isDeadlyEnemy ? 1 : 0;
  }
  EXPECT_EQ(run, 4) << "three runners and the brute";
  EXPECT_EQ(deadly, 1);
  // At 60 frames a second. Under gravity of about 9.8 an unsupported body would drop some 44 units
  // in that time, far beyond the 0.2 allowed below.
  engine.StepFrames(180);  // three seconds of gravity
  for (EnemyClassic* enemy : runners->GetComponentsInChildren<EnemyClassic>())
    EXPECT_NEAR(enemy->BodyPosition().y, 0.f, 0.2f) << enemy->gameObject()->name();
  for (BasicEnemy* enemy : puppets->GetComponentsInChildren<BasicEnemy>())
    EXPECT_NEAR(enemy->BodyPosition().y, 0.f, 0.2f) << enemy->gameObject()->name();
}

TEST_F(EnemiesRecipeTest, TheMatrixHasEveryBossKindAndPuppetsInNormalAndBonusLevels) {
  const nlohmann::json matrix = Resources::LoadJson("levels/matrix");
  // The key names a list of levels, each a list of piece names, and one match in any level is
  // enough. The matrix is const, so operator[] cannot add a missing key: the key passed in has to
  // exist.
  auto listed = [&](const char* rows, const char* piece) {
    for (const auto& row : matrix[rows])
      for (const auto& p : row)
        if (p == piece) return true;
    return false;
  };
  for (const char* boss : {"Piece_Boss_Classic", "Piece_Boss_Ragdoll", "Piece_Boss_Limb"})
    EXPECT_TRUE(listed("bossLevels", boss)) << boss;
  EXPECT_TRUE(listed("levels", "Piece_Enemies_Puppets"));
  EXPECT_TRUE(listed("bonusLevels", "Piece_Enemies_Erased"));
}

}  // namespace
