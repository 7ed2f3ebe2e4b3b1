#pragma once
// Watches the levels a run plays, whoever plays them (the autoplay or a person at the window):
// kept across scene loads, it keeps the record of each attempt at a level (its number and attempt,
// kind, pieces, result, coins earned and spent, arrows fired, enemies and bosses killed, the game
// states it went through) and reports it when the level's scene is left. It also keeps the table
// of what the whole run met, to which the autoplay adds what it pressed.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/RunTable.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/common/GameState.h"

namespace quiver {

class EnemyBase;
class EnemyBoss;
class GameStates;
class LevelManager;
class LevelScript;

class LevelWatch : public engine::Behaviour {
 public:
  struct LevelRecord {
    int level = 0;    // 1-based, as the HUD shows it
    int attempt = 1;  // 1 for the first time the level is played in this run
    std::string kind;  // normal, boss, bonus or pattern
    std::vector<std::string> pieces;
    std::string result;  // win, small win, loss, restart; unfinished when the run stopped first
    int64_t coinsEarned = 0;
    int64_t coinsSpent = 0;
    int64_t coinsTotal = 0;  // the stored total once the level was left
    int arrowsFired = 0;
    int enemiesKilled = 0;
    int bossesKilled = 0;
    std::vector<GameState> states;
    double seconds = 0.0;  // game time from the level's first merge frame to leaving it
  };
  // "level 2, attempt 1: normal [Piece_Gates, End_Hexa_1]; win; coins +250 -100, total 350; ..."
  static std::string Line(const LevelRecord& record);
  static const char* StateName(GameState state);

  std::function<void(const std::string&)> report;
  std::function<void(const LevelRecord&)> onLevelEnded;
  // Game seconds a level may last before the run is stopped as stuck.
  double levelTimeLimit = 600.0;
  std::function<void(const std::string& reason)> onStuck;

  int LevelsWon() const { return won_; }
  int LevelsLost() const { return lost_; }
  int Attempts() const { return attempts_; }
  RunTable& table() { return table_; }
  const RunTable& table() const { return table_; }
  // The run stops: a level begun and not left is reported as unfinished.
  void Finish();

 protected:
  void Update() override;

 private:
  void Begin(LevelManager& levels, LevelScript& level);
  void End();
  void ReportAssembled(LevelManager* levels, LevelScript* level);
  // Listens to the death of every enemy and boss listed since the last look.
  void WatchEnemies();
  void WatchCoins();
  void NoteState(GameStates& states);

  engine::Ref<GameStates> watched_;
  engine::Ref<LevelScript> reportedLevel_;
  LevelRecord record_;
  bool recording_ = false;
  bool stuck_ = false;
  GameState lastState_ = GameState::NONE;
  double levelStart_ = 0.0;
  std::map<int, int> attemptsOf_;
  int won_ = 0;
  int lost_ = 0;
  int attempts_ = 0;
  RunTable table_;
  // Coins: the totals at the level's start and as last seen, to count what was spent.
  int64_t coinsAtStart_ = 0;
  int64_t lastTotal_ = 0;
  int64_t lastInGame_ = 0;
  std::vector<std::pair<std::string, int>> collectedAtStart_;  // what the player had run into before
  uint64_t rosterListings_ = ~uint64_t{0};
  std::unordered_set<engine::Ref<EnemyBase>> watchedEnemies_;
  std::unordered_set<engine::Ref<EnemyBoss>> watchedBosses_;
};

}  // namespace quiver
