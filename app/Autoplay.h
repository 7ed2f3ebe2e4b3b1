#pragma once
// The headless player: kept across scene loads, it plays as a person would, only through the
// input and the UI a player has (touches, drags, button clicks by name). It accepts the privacy
// window, buys and merges arrows and presses Play, holds the finger and steers during the run,
// aims at enemies in the shooting phase and leaves each ended level by its panel's button. Its
// choices come from its own random source, seeded by the run's seed.
//
// It also keeps the record of each level it plays (kind, pieces, result, coins, arrows fired,
// enemies killed, game seconds) and reports it when the level ends.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/common/GameState.h"

namespace quiver {

class EnemyBase;
class EnemyBoss;
class GameStates;
class LevelManager;
class LevelScript;

class Autoplay : public engine::Behaviour {
 public:
  struct LevelRecord {
    int level = 0;         // 1-based, as the HUD shows it
    std::string kind;      // normal, boss, bonus or the pattern's name
    std::vector<std::string> pieces;
    std::string result;    // win, small win, loss
    int64_t coinsBefore = 0;
    int64_t coinsAfter = 0;
    int arrowsFired = 0;
    int enemiesKilled = 0;
    double seconds = 0.0;  // game time from the level's first merge frame to its end
  };

  std::function<void(const std::string&)> report;
  std::function<void(const LevelRecord&)> onLevelEnded;
  // Game seconds a level may last before the run is stopped as stuck.
  double levelTimeLimit = 600.0;
  std::function<void(const std::string& reason)> onStuck;

  void Seed(uint64_t seed) { random_.InitState(seed); }
  int LevelsEnded() const { return levelsEnded_; }
  // Levels that ended and whose scene was then left (the next scene load began).
  int LevelsLeft() const { return levelsLeft_; }

 protected:
  void Update() override;

 private:
  enum class Gesture { None, Pressing, Dragging };

  void AcceptPrivacyWindow();
  void ReportAssembled(LevelManager* levels, LevelScript* level);
  // Listens to the death of every enemy and boss of the level not listened to yet (a crowd is
  // made while the level runs).
  void WatchEnemies();
  void WatchLevel(GameStates& states);
  void PlayMerge();
  void PlayRun();
  void PlayShooting();
  void LeavePanel(const char* const* buttons, int count);
  bool TryMergeDrag();
  void FingerDown(engine::Vector2 position);
  void FingerTo(engine::Vector2 position);
  void FingerUp();
  float Chance() { return random_.Range(0.f, 1.f); }

  engine::Random random_;
  engine::Ref<GameStates> watched_;
  LevelRecord record_;
  bool recording_ = false;
  bool ended_ = false;
  GameState lastState_ = GameState::NONE;
  double stateSince_ = 0.0;
  double levelStart_ = 0.0;
  double nextAction_ = 0.0;
  int mergeActions_ = 0;
  int levelsEnded_ = 0;
  int levelsLeft_ = 0;
  // The level's enemies listened to, and those the player killed (each once).
  std::unordered_set<engine::Ref<EnemyBase>> watchedEnemies_;
  std::unordered_set<engine::Ref<EnemyBoss>> watchedBosses_;
  std::unordered_set<const void*> killed_;
  double nextEnemyWatch_ = 0.0;
  bool fingerDown_ = false;
  engine::Vector2 finger_;
  float steerTarget_ = 0.5f;
  // A drag from one cell to another, played over a few frames.
  std::vector<engine::Vector2> dragPath_;
  engine::Ref<LevelScript> reportedLevel_;
  engine::Ref<EnemyBase> aimTarget_;
  double nextAimSearch_ = 0.0;
  bool watchingForPrivacy_ = true;  // until the SDK has started
};

}  // namespace quiver
