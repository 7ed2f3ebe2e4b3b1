// Level content a damaged or hand-edited file could hold: a top level of the wrong shape and
// level numbers at the ends of the int range. Each is named, and the level service keeps working.
#include "game/levels/LevelContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelMatrixHolder.h"
#include "game/levels/LevelPiecesProvider.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace quiver;

namespace {

class LevelContentTest : public ::testing::Test {
 protected:
  // Stored level numbers would otherwise carry over from one test to the next.
  void SetUp() override { PlayerPrefs::DeleteAll(); }
  void TearDown() override {
    // The content root is put back before the scratch folder is deleted, so it never points at a
    // folder that is gone. A test that didn't call Content has an empty scratch_ and deletes
    // nothing, and the error code keeps a failed removal from throwing during clean-up.
    Resources::SetContentRoot(root_);
    std::error_code ec;
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ec);
  }
  // A content folder whose level files are `files` (name to text).
  void Content(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quiver-levels-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so it needs the string's own writable
    // buffer.
    scratch_ = mkdtemp(pattern.data());
    std::filesystem::create_directories(scratch_ / "levels");
    // The temporary stream closes at the end of the statement, so each file is complete on disk
    // before the root is switched.
    for (const auto& [name, text] : files) std::ofstream(scratch_ / "levels" / (name + ".json")) << text;
    Resources::SetContentRoot(scratch_);
  }
  void Build() {
    GameObject* go = GameObject::Create("Levels");
    go->SetActive(false);
    manager = go->AddComponent<LevelManager>();
    matrix = go->AddComponent<LevelMatrixHolder>();
    provider = go->AddComponent<LevelPiecesProvider>();
    // Content has to be called first, as this reads from the current root. The object stays
    // inactive until loading is done, so the components start with their final content.
    LevelContent::LoadAll(*manager, *matrix, *provider);
    go->SetActive(true);
  }

  Engine engine;
  LevelManager* manager = nullptr;
  LevelMatrixHolder* matrix = nullptr;
  LevelPiecesProvider* provider = nullptr;
  // Taken when the fixture is constructed, before Content can change it, so TearDown can restore
  // it.
  std::filesystem::path root_ = Resources::ContentRoot();
  std::filesystem::path scratch_;
};

}  // namespace

TEST_F(LevelContentTest, AFileOfTheWrongTopLevelShapeIsNamedAndReadAsMissing) {
  const std::string matrixFile = R"({"levels": [["A"]], "hexaEndPieces": ["E"], "bossLevelPeriod": 4})";
  const std::string patterns = R"({"levelPatterns": [{"type": "Boss", "firstShowUpIndex": 3, "levelList": [["P"]]}]})";
  // Valid JSON that isn't an object: an array, a string, null and a number. Each is tried in each
  // of the four files, sixteen rounds in all.
  for (const char* shape : {"[1, 2]", "\"levels\"", "null", "7"}) {
    for (const char* file : {"matrix", "patterns", "settings", "track_blocks"}) {
      SCOPED_TRACE(std::string(file) + " = " + shape);
      std::vector<std::pair<std::string, std::string>> files = {{"matrix", matrixFile}, {"patterns", patterns}};
      files.emplace_back(file, shape);  // later files replace earlier ones of the same name
      Content(files);
      // A new capture in each round, so a message from an earlier round can't satisfy the checks
      // of this one.
      testing_support::LogCapture log;
      Build();
      EXPECT_TRUE(log.Contains((scratch_ / "levels" / (std::string(file) + ".json")).string()));
      EXPECT_TRUE(log.Contains("where an object was expected"));
      const bool matrixBad = std::string(file) == "matrix", patternsBad = std::string(file) == "patterns";
      // Damage stays within its own file: a bad matrix leaves no levels but still one pattern, a
      // bad patterns file does the reverse, and the other two affect neither.
      EXPECT_EQ(matrix->levels.size(), matrixBad ? 0u : 1u);
      EXPECT_EQ(provider->levelPatterns.size(), patternsBad ? 0u : 1u);
      manager->GetLevelPieces();  // the service still answers
      // Removed at once, so the next round's Build doesn't add a second level service beside this
      // one.
      Object::DestroyImmediate(manager->gameObject());
    }
  }
}

TEST_F(LevelContentTest, PatternEntriesThatAreNotObjectsAreSkipped) {
  LevelPiecesProvider* p = GameObject::Create("Provider")->AddComponent<LevelPiecesProvider>();
  testing_support::LogCapture log;
  LevelContent::ApplyPatterns(*p, nlohmann::json::parse(R"({"levelPatterns": ["Boss", 3, {"firstShowUpIndex": 2}]})"));
  // The string and the number are dropped, and the object after them is still read, so a bad entry
  // doesn't end the list.
  ASSERT_EQ(p->levelPatterns.size(), 1u);
  EXPECT_EQ(p->levelPatterns[0].firstShowUpIndex, 2);
  EXPECT_TRUE(log.Contains("not an object"));
}

TEST_F(LevelContentTest, LevelNumbersAtTheEndsOfTheIntRangeAreClampedAndTheLevelsStillCount) {
  Content({{"matrix", R"({"levels": [["A"], ["B"]], "bossLevels": [["Z"]], "bonusLevels": [["X"]],
                          "hexaEndPieces": ["E"], "bossLevelEndPieces": ["BE"],
                          "firstBonusLevel": -2147483648, "bonusLevelPeriod": 2147483647, "bossLevelPeriod": 4})"}});
  PlayerPrefs::SetInt("LevelCount", INT_MAX);
  PlayerPrefs::SetInt("completed_hexa_end", INT_MAX);
  testing_support::LogCapture log;
  // The extreme preferences are stored before the level service starts, because it reads and
  // limits LevelCount at that point.
  Build();
  EXPECT_EQ(matrix->firstBonusLevel, 0);
  EXPECT_EQ(matrix->bonusLevelPeriod, LevelManager::kMaxLevelIndex);
  EXPECT_TRUE(log.Contains("firstBonusLevel -2147483648 is outside"));
  EXPECT_EQ(manager->LevelIndex, LevelManager::kMaxLevelIndex);
  EXPECT_TRUE(log.Contains("stored LevelCount is 2147483647"));
  EXPECT_FALSE(manager->GetLevelPieces().empty());
  // Already at the highest index, so the count stays there in memory and in the preferences.
  manager->IncreaseLevelCount();
  EXPECT_EQ(manager->LevelIndex, LevelManager::kMaxLevelIndex);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelCount"), LevelManager::kMaxLevelIndex);
  matrix->HexaEndCompleted();
  // This counter may go one above the highest level index. It was stored as INT_MAX, where simply
  // adding one would overflow.
  EXPECT_EQ(PlayerPrefs::GetInt("completed_hexa_end"), LevelManager::kMaxLevelIndex + 1);

  // A matrix set by code, not content, is safe all the same.
  matrix->firstBonusLevel = INT_MIN;
  // The result isn't compared; the point is that the lookup returns for the first, an ordinary and
  // the highest level with INT_MIN as the first bonus level.
  for (int level : {0, 7, LevelManager::kMaxLevelIndex}) {
    PlayerPrefs::SetInt("LevelCount", level);
    matrix->GetLevel(level);
  }
  // The distance doesn't fit in an int, where it would wrap to -1. Computed in full it is
  // 4294967295, which leaves 3 when divided by 7, so this is no bonus level.
  EXPECT_FALSE(LevelMatrixHolder::IsBonusLevel(INT_MAX, INT_MIN, 7));  // 2^32 - 1 levels after the first
}
