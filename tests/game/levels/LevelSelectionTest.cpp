/*
 * Checks how the level service picks the pieces of a level, keeps progress in the preference
 * store, and turns and applies themes. The tests write progress into PlayerPrefs first and call
 * Build() afterwards, because the manager takes over the stored LevelCount while it is being
 * activated. GetLevelPieces() then chooses between the due pattern and the matrix, and the boss,
 * bonus and pattern flags are compared after that call. Expectations look at both the manager and
 * the store, since the store is what carries progress from one manager to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelMatrixHolder.h"
#include "game/levels/LevelPiecesProvider.h"
#include "game/themes/ThemeChanger.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace quiver;

namespace {

// The number in a piece name is its row index, so Rows("N", 3) gives N0, N1, N2 and an expected
// piece tells directly which row was chosen.
std::vector<LevelInFinalList> Rows(const char* prefix, int count) {
  std::vector<LevelInFinalList> rows;
  for (int i = 0; i < count; ++i) rows.push_back(LevelInFinalList::FromPieces({prefix + std::to_string(i)}));
  return rows;
}

// A level service with a matrix of one-piece rows N0.., B0.., X0.. and one pattern P (due at 6,
// then every 10 levels) of rows P0, P1.
class LevelSelectionTest : public ::testing::Test {
 protected:
  // Declared first, so it exists before SetUp() touches the preferences and is destroyed after the
  // other members.
  Engine engine;
  // The three pointers do not own their components. Build() sets them anew, and they dangle once
  // the game object is destroyed.
  LevelManager* manager = nullptr;
  LevelMatrixHolder* matrix = nullptr;
  LevelPiecesProvider* provider = nullptr;

  void SetUp() override { PlayerPrefs::DeleteAll(); }

  // Write the preferences a test needs before calling this: the stored level is read during the
  // call, so a later SetInt would not reach the manager's LevelIndex.
  void Build() {
    GameObject* go = GameObject::Create("Levels");
    // Kept inactive while the components are added and filled, so that their start-up code runs at
    // SetActive(true) with the lists in place and not on empty ones.
    go->SetActive(false);
    manager = go->AddComponent<LevelManager>();
    matrix = go->AddComponent<LevelMatrixHolder>();
    provider = go->AddComponent<LevelPiecesProvider>();
    matrix->levels = Rows("N", 16);
    matrix->bossLevels = Rows("B", 6);
    matrix->bonusLevels = Rows("X", 3);
    matrix->hexaEndPieces = {"HE0", "HE1"};
    matrix->bossLevelEndPieces = {"BE0", "BE1", "BE2"};
    matrix->randomLevelIntervals = {{2, 6}};
    LevelPattern pattern;
    pattern.type = LevelPatternType::RewardRoom;
    pattern.firstShowUpIndex = 6;
    pattern.repeatInterval = 10;
    pattern.levelList = Rows("P", 2);
    pattern.randomizableLevelIntervals = {{0, 1}};
    provider->levelPatterns = {pattern};
    go->SetActive(true);
  }
};

// One stored progress and the selection it must lead to. The first four fields go into the store,
// the others are compared with the manager.
struct SelectionCase {
  int level;
  int patternLevelsPlayed;  // stored levelPattern0
  int bossLevelsDone;       // stored completed_boss_level
  int levelEndsDone;        // stored completed_hexa_end
  std::vector<std::string> pieces;
  // Also true for bonus levels: levels 10 and 18 expect both flags.
  bool boss;
  bool bonus;
  bool bossesCompleted;
};

// A normal row is the level minus the special levels before it. Level 12 has bosses at 3, 7 and 11
// and a bonus at 10 before it, so 12 - 4 = 8 gives N8; level 20 has seven special levels before it
// and gives N13. Pattern levels already played are taken off first, which is why level 9 with two
// of them becomes 7. A pattern row comes without an end piece, like a bonus row.
TEST_F(LevelSelectionTest, PiecesFollowPatternsThenTheMatrixRules) {
  const std::vector<SelectionCase> cases = {
      // normal rows skip the boss and bonus levels before them
      {0, 0, 0, 0, {"N0", "HE0"}, false, false, false},
      {2, 0, 0, 0, {"N2", "HE0"}, false, false, false},
      {3, 0, 0, 0, {"B0", "BE0"}, true, false, false},
      {8, 0, 0, 0, {"N6", "HE0"}, false, false, false},
      {10, 0, 0, 0, {"X0"}, true, true, false},  // bonus: no end piece
      {11, 0, 0, 0, {"B2", "BE0"}, true, false, false},
      {12, 0, 0, 0, {"N8", "HE0"}, false, false, false},
      {18, 0, 0, 0, {"X1"}, true, true, false},
      {20, 0, 0, 0, {"N13", "HE0"}, false, false, false},
      // past the authored rows: row 18 of 16 cycles inside (2, 6)
      {28, 0, 0, 0, {"N4", "HE0"}, false, false, false},
      // end pieces by completed counts
      {3, 0, 5, 0, {"B0", "BE2"}, true, false, true},
      {0, 0, 0, 7, {"N0", "HE1"}, false, false, false},
      // the due pattern wins; its row is its stored used count
      {6, 0, 0, 0, {"P0"}, false, false, false},
      {16, 1, 0, 0, {"P1"}, false, false, false},
      {26, 2, 0, 0, {"P0"}, false, false, false},  // rows used up: drawn from (0, 1)
      // two pattern levels played: level 9 asks the matrix for 7, a boss level
      {9, 2, 0, 0, {"B1", "BE0"}, true, false, false},
  };
  for (const SelectionCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", pattern levels " + std::to_string(c.patternLevelsPlayed));
    // Cases share one engine and one store, so counts written by the previous case or its manager
    // have to go before the next is set up.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("LevelCount", c.level);
    PlayerPrefs::SetInt("levelPattern0", c.patternLevelsPlayed);
    PlayerPrefs::SetInt("completed_boss_level", c.bossLevelsDone);
    PlayerPrefs::SetInt("completed_hexa_end", c.levelEndsDone);
    Build();
    // Called before the flags are compared, since they describe the level chosen here.
    EXPECT_EQ(manager->GetLevelPieces(), c.pieces);
    EXPECT_EQ(manager->isBossLevel, c.boss);
    EXPECT_EQ(manager->isBonusLevel, c.bonus);
    EXPECT_EQ(manager->isBossesCompleted, c.bossesCompleted);
    // The expected type follows from the first letter of the first piece, so a case must list at
    // least one piece, and only pattern rows may start with P.
    EXPECT_EQ(manager->PatternType, c.pieces[0][0] == 'P' ? LevelPatternType::RewardRoom : LevelPatternType::Normal);
    // Removed at once rather than at a later frame, so the next Build() does not start beside the
    // old manager.
    Object::DestroyImmediate(manager->gameObject());
  }
}

// Asking for pieces must have no lasting effect: two calls both return P0 and leave the count at
// 0. Reaching the end then adds exactly 1, so repeated calls must not make one finish count twice.
TEST_F(LevelSelectionTest, APatternRowIsSpentOnlyWhenTheLevelReachesItsSplineEnd) {
  PlayerPrefs::SetInt("LevelCount", 6);
  Build();
  auto* level = GameObject::Create("Level")->AddComponent<LevelScript>();
  manager->CurrentLevel = Ref<LevelScript>(level);
  EXPECT_EQ(manager->GetLevelPieces(), std::vector<std::string>{"P0"});
  EXPECT_EQ(PlayerPrefs::GetInt("levelPattern0", 0), 0) << "a small win replays the same row";
  EXPECT_EQ(manager->GetLevelPieces(), std::vector<std::string>{"P0"});
  level->onEndReached.Invoke();
  EXPECT_EQ(PlayerPrefs::GetInt("levelPattern0", 0), 1);
}

// Three managers are built in turn to cover a step up (4 to 5), a step down from 0, which stays at
// 0, and a negative stored value, which is reported and treated as level 0.
TEST_F(LevelSelectionTest, TheLevelIndexIsStoredAtOnceAndNeverNegative) {
  PlayerPrefs::SetInt("LevelCount", 4);
  Build();
  EXPECT_EQ(manager->LevelIndex, 4);
  manager->IncreaseLevelCount();
  EXPECT_EQ(PlayerPrefs::GetInt("LevelCount", 0), 5);
  Object::DestroyImmediate(manager->gameObject());

  PlayerPrefs::SetInt("LevelCount", 0);
  Build();
  manager->DecreaseLevelCount();
  EXPECT_EQ(manager->LevelIndex, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelCount", -1), 0);
  Object::DestroyImmediate(manager->gameObject());

  // Capturing starts before Build(), because the message is logged while the manager reads the
  // stored value.
  testing_support::LogCapture log;
  PlayerPrefs::SetInt("LevelCount", -3);
  Build();
  EXPECT_EQ(manager->LevelIndex, 0);
  EXPECT_TRUE(log.Contains("LevelCount is -3"));
  EXPECT_EQ(manager->GetLevelPieces(), (std::vector<std::string>{"N0", "HE0"}));
}

// The manager works here without a matrix or provider. Both override fields must be set before
// activation, when the index is decided; the 12 then replaces the missing stored level.
TEST_F(LevelSelectionTest, TheOverrideSwitchStartsAtItsLevelAndStoresIt) {
  GameObject* go = GameObject::Create("Levels");
  go->SetActive(false);
  auto* m = go->AddComponent<LevelManager>();
  m->overrideLevelIndex = true;
  m->overridingLevelIndex = 12;
  go->SetActive(true);
  EXPECT_EQ(m->LevelIndex, 12);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelCount", 0), 12);
}

// The stored 4 must become 5. A counter kept in memory and starting at 0 would write 1 and lose
// progress. The boss and bonus keys are absent, so their first completion gives 1.
TEST_F(LevelSelectionTest, CompletionCountsAddToTheStoredValue) {
  PlayerPrefs::SetInt("completed_hexa_end", 4);
  PlayerPrefs::SetInt("LevelCount", 3);  // a boss level: the matrix never read the level-end count
  Build();
  manager->GetLevelPieces();
  matrix->HexaEndCompleted();
  EXPECT_EQ(PlayerPrefs::GetInt("completed_hexa_end", 0), 5);
  matrix->BossLevelCompleted();
  matrix->BonusLevelCompleted();
  EXPECT_EQ(PlayerPrefs::GetInt("completed_boss_level", 0), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("completed_bonus_level", 0), 1);
  // Index 9 lies beyond the two entries and still has to give a valid range, here the second one.
  matrix->climaxMinMaxCounts = {{1, 10}, {2, 12}};
  EXPECT_EQ(matrix->GetClimaxCountRange(0).y, 10);
  EXPECT_EQ(matrix->GetClimaxCountRange(9).y, 12);
}

// Themes: the slot turns after themeChangeInterval won levels; the record recolours shared
// materials by group and sets the sky.
TEST_F(LevelSelectionTest, ThemesRotateBySlotAndRecolourSharedMaterials) {
  // Stored before Build(), like the level. A count of 5 is enough to turn the slot on the next
  // GetTheme().
  PlayerPrefs::SetInt("themeLevelIndex", 5);
  Build();
  auto meadow = std::make_shared<ThemeScriptable>();
  meadow->newGroupColors[GroupType::Ground] = Color(0.1f, 0.8f, 0.2f, 1.f);
  meadow->skyIntensity = 1.5f;
  meadow->skyVec = Vector4(0, 1, 0.5f, 0);
  ThemeList first;
  first.levelIndex = 5;
  ThemeList second;
  second.levelIndex = 3;
  // A single theme makes the later random pick predictable.
  second.themeList = {meadow};
  manager->themePool = {first, second};

  // Turning moves the index from 0 to 1 and stores it, and sets both the won-level count and the
  // new slot's own levelIndex, 3 until now, back to 0. The result points into themePool, so it is
  // valid only until that vector changes.
  ThemeList* slot = manager->GetTheme();
  EXPECT_EQ(slot, &manager->themePool[1]);
  EXPECT_EQ(manager->ThemeIndex, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("ThemeCount", 0), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("themeLevelIndex", -1), 0);
  EXPECT_EQ(slot->levelIndex, 0);
  EXPECT_EQ(manager->GetNextTheme(), &manager->themePool[0]) << "wraps past the last slot";

  auto ground = Material::Create("Ground");
  auto sky = Material::Create("Sky", "Skybox");
  // The sky has to be registered before ChangeTheme(), which is given no sky material and finds it
  // through the render settings.
  RenderSettings::SetSkybox(sky);
  GameObject* themes = GameObject::Create("Themes");
  themes->SetActive(false);
  auto* changer = themes->AddComponent<ThemeChanger>();
  changer->groupContainers = {ColorGroupContainer{GroupType::Ground, {{ground, "_BaseColor"}}}};
  themes->SetActive(true);
  changer->ChangeTheme(ThemeList::GetRandomTheme(&manager->themePool[1]));
  // Read from the shared material itself, so a change made to a copy would fail here.
  EXPECT_EQ(ground->GetColor("_BaseColor"), Color(0.1f, 0.8f, 0.2f, 1.f));
  EXPECT_FLOAT_EQ(sky->GetFloat("_Intensity"), 1.5f);
  EXPECT_EQ(sky->GetVector("_UpVector"), Vector4(0, 1, 0.5f, 0));

  testing_support::LogCapture log;
  // Invalidates slot, which is not used after this. With an empty pool the null slot passes
  // through GetRandomTheme() and ChangeTheme(), and the ground keeps its colour.
  manager->themePool.clear();
  EXPECT_EQ(manager->GetTheme(), nullptr);
  changer->ChangeTheme(ThemeList::GetRandomTheme(manager->GetTheme()));  // no slot: nothing changes
  EXPECT_EQ(ground->GetColor("_BaseColor"), Color(0.1f, 0.8f, 0.2f, 1.f));
}

}  // namespace
