#pragma once
// The authored level matrix: normal, boss and bonus rows of track pieces, picked by rules on the
// level index (every fourth level a boss level, from 10 on every eighth a bonus level), plus the
// level's end piece and the stored counts of completed boss levels and level ends.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/common/IntPair.h"
#include "game/levels/LevelInFinalList.h"

namespace quiver {

class LevelMatrixHolder : public engine::Behaviour {
 public:
  bool canChangeColor = false;
  std::vector<LevelInFinalList> levels;      // normal rows
  std::vector<LevelInFinalList> bossLevels;  // boss rows
  std::vector<std::string> hexaEndPieces;       // end pieces of normal levels, by completed level ends
  std::vector<std::string> bossLevelEndPieces;  // end pieces of boss levels, by completed boss levels
  std::vector<IntPair> climaxMinMaxCounts{{1, 10}};  // climax count range by completed climaxes
  std::vector<LevelInFinalList> bonusLevels;  // bonus rows
  bool testLevelActive = false;               // development: every level plays testLevel's first row
  int bossLevelPeriod = 4;                    // boss level when index mod 4 = 3
  int completedBossLevelCount = 0;            // stored "completed_boss_level", read when needed
  int completedHexaEndCount = 0;              // stored "completed_hexa_end", read when needed
  int firstBonusLevel = 10;
  int bonusLevelPeriod = 8;
  int completedBonusLevelCount = 0;  // stored "completed_bonus_level", read when needed
  std::vector<LevelInFinalList> testLevel{LevelInFinalList{}};
  std::vector<IntPair> levelsToKeep{{0, 10}};  // authoring: rows kept when the matrix is regenerated
  // Rows looped over past the end of each row list: (x, y) cycles rows x..y-1.
  std::vector<IntPair> randomLevelIntervals;
  std::vector<IntPair> randomBossLevelIntervals;
  std::vector<IntPair> randomBonusLevelIntervals;
  bool shouldRecreate = true;  // authoring: regenerate keeps only levelsToKeep
  int repeatTime = 1;          // authoring: passes over the generator holders
  int lastIndex = -1;          // the normal row chosen last

  // The first matrix of the loaded scenes, kept until it is destroyed; none without one.
  static LevelMatrixHolder* Instance();

  // The pieces of matrix level L; sets LevelManager's boss and bonus flags.
  std::vector<std::string> GetLevel(int levelIndex);
  void BossLevelCompleted();
  // Also raises OnHexaEndCompleted (the scene recipe has the best-distance marker re-read its
  // best distance).
  void HexaEndCompleted();
  engine::Event<> OnHexaEndCompleted;
  void BonusLevelCompleted();
  // The pair at min(completedCount, count - 1); (1, 10) when the list is empty.
  IntPair GetClimaxCountRange(int completedCount) const;
  // Authoring: rebuilds `levels` from the generator holders of LevelMatrixManager.
  void GenerateList();

  static bool IsBossLevel(int levelIndex, int bossLevelPeriod);
  static bool IsBonusLevel(int levelIndex, int firstBonusLevel, int bonusLevelPeriod);

 private:
  // Row index `i` of a list of `count` rows, wrapped over `intervals` past the end; -1 when the
  // list is empty.
  static int WrapIndex(int i, int count, const std::vector<IntPair>& intervals, const char* what);
  static int ReadCount(const char* key);

  inline static engine::Ref<LevelMatrixHolder> instance_;
};

}  // namespace quiver
