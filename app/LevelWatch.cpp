/*
 * Follows the game from outside, once a frame, and builds one record per attempt at a level.
 * Update closes the old record when a new GameStates appears, opens one with Begin when the merge
 * phase has its pieces, and then lets NoteState, WatchCoins and WatchEnemies add to it. Kills
 * arrive between those looks, through death callbacks that write to the same record and run table.
 * End works out the totals and hands the record on; it runs on a change of scene or from Finish.
 */
#include "app/LevelWatch.h"

#include <cstdio>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineComputer.h"
#include "engine/time/Time.h"
#include "game/common/GameStates.h"
#include "game/economy/CurrencyManager.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyBoss.h"
#include "game/enemies/EnemyRoster.h"
#include "game/enemies/StupidBoss.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScript.h"
#include "game/runner/MagazineController.h"
#include "game/runner/PlayerCollect.h"

using namespace engine;

namespace quiver {
namespace {

using State = GameState;

// The order decides when several flags hold: a bonus level that is also a boss level is recorded
// as bonus.
std::string Kind(const LevelManager& levels) {
  if (levels.isBonusLevel) return "bonus";
  if (levels.isBossLevel) return "boss";
  if (levels.PatternType != LevelPatternType::Normal) return "pattern";
  return "normal";
}

// An enemy's kind is the template it was made from ("Enemy_Runner" and its copy "Runner_1" are
// Runners).
std::string KindOf(const GameObject* object) {
  std::string name = object ? object->name() : std::string("?");
  if (name.rfind("Enemy_", 0) == 0) name.erase(0, 6);
  // Cuts a copy's number only when an underscore stands before it: in "Runner_1" the last
  // non-digit is the underscore at 6, which leaves "Runner", while "Boss2" and a name without a
  // number stay whole.
  const size_t cut = name.find_last_not_of("0123456789");
  if (cut != std::string::npos && cut + 1 < name.size() && name[cut] == '_') name.erase(cut);
  return name;
}

// What the player ran into so far, by name.
std::vector<std::pair<std::string, int>> Collected() { return PlayerCollect::Collections(); }

// The stored total: the in-level coins are added to it when a level is left.
int64_t StoredTotal() { return PlayerPrefs::GetInt(std::string("CurrentPrecise_") + CurrencyManager::kTotalCoinName, 0); }

}  // namespace

const char* LevelWatch::StateName(GameState state) {
  switch (state) {
    case State::NONE: return "NONE";
    case State::Merge: return "Merge";
    case State::MergeToCollect: return "MergeToCollect";
    case State::CollectToRunner: return "CollectToRunner";
    case State::Runner: return "Runner";
    case State::Lose: return "Lose";
    case State::Win: return "Win";
    case State::WinToMerge: return "WinToMerge";
    case State::LoseToMerge: return "LoseToMerge";
    case State::Restart: return "Restart";
    case State::RunnerToFPS: return "RunnerToFPS";
    case State::FPS: return "FPS";
    case State::OpeningLastTreasure: return "OpeningLastTreasure";
  }
  return "?";
}

std::string LevelWatch::Line(const LevelRecord& r) {
  std::string pieces, states;
  for (const std::string& piece : r.pieces) pieces += (pieces.empty() ? "" : ", ") + piece;
  for (GameState state : r.states) states += (states.empty() ? "" : " > ") + std::string(StateName(state));
  char text[1024];
  std::snprintf(text, sizeof text,
                "level %d, attempt %d: %s [%s]; %s; coins +%lld -%lld, total %lld; arrows fired %d; killed %d "
                "enemies, %d bosses; %s; %.1f s",
                r.level, r.attempt, r.kind.c_str(), pieces.c_str(), r.result.c_str(), static_cast<long long>(r.coinsEarned),
                static_cast<long long>(r.coinsSpent), static_cast<long long>(r.coinsTotal), r.arrowsFired,
                r.enemiesKilled, r.bossesKilled, states.c_str(), r.seconds);
  return text;
}

void LevelWatch::Update() {
  GameStates* states = GameStates::I();
  if (!states) return;
  // End must run before watched_ is replaced: it compares watched_ with the current GameStates to
  // tell whether the level was left, and so where its coins are to be read.
  if (watched_.get() != states) {
    // A new game scene: the level before it was left (its coins are in the stored total now).
    if (recording_) End();
    watched_ = Ref<GameStates>(states);
    lastState_ = State::NONE;
  }
  LevelManager* levels = LevelManager::I();
  LevelScript* level = levels ? levels->CurrentLevel.get() : nullptr;
  // Comes before the recording checks, so a level's assembly is reported even when no record is
  // open.
  ReportAssembled(levels, level);
  // States are noted only while recording, so lastState_ is still NONE here in a new scene and
  // Merge becomes the record's first state. Once a level was found stuck, no further record is
  // begun.
  if (!recording_ && !stuck_ && level && states->CurrentState == State::Merge && !level->levelData.empty())
    Begin(*levels, *level);
  if (!recording_) return;
  NoteState(*states);
  WatchCoins();
  if (EnemyRoster::Listings() != rosterListings_) WatchEnemies();
  const double now = Time::timeAsDouble();
  // Without an onStuck listener the limit has no effect. The flag makes the report a single one,
  // though the open record goes on being filled.
  if (!stuck_ && now - levelStart_ > levelTimeLimit && onStuck) {
    stuck_ = true;
    char text[160];
    std::snprintf(text, sizeof text, "level %d did not end within %.0f seconds of game time (state %s)", record_.level,
                  levelTimeLimit, StateName(states->CurrentState));
    onStuck(text);
  }
}

void LevelWatch::Begin(LevelManager& levels, LevelScript& level) {
  recording_ = true;
  record_ = LevelRecord{};
  record_.level = levels.LevelIndex + 1;
  // A level not seen before starts at 0 in the map, so its first attempt is 1 and a replay after a
  // loss is 2.
  record_.attempt = ++attemptsOf_[record_.level];
  record_.kind = Kind(levels);
  record_.pieces = level.levelData;
  ++attempts_;
  for (const std::string& piece : record_.pieces) table_.Count(RunTable::kPieces, piece);
  levelStart_ = Time::timeAsDouble();
  CurrencyManager* currency = CurrencyManager::I();
  lastTotal_ = currency ? currency->totalCoinContainer.currentPreciseCoin : StoredTotal();
  lastInGame_ = currency ? currency->inGameCoinContainer.currentPreciseCoin : 0;
  // The baseline is both counters together, since End compares it with a total that includes the
  // level's coins.
  coinsAtStart_ = lastTotal_ + lastInGame_;
  collectedAtStart_ = Collected();
  watchedEnemies_.clear();
  watchedBosses_.clear();
  // The largest value stands for "not looked at yet", so the check in Update scans the roster for
  // a new record even if nothing was listed since the last one.
  rosterListings_ = ~uint64_t{0};
}

void LevelWatch::NoteState(GameStates& states) {
  const GameState state = states.CurrentState;
  if (state == lastState_) return;
  lastState_ = state;
  record_.states.push_back(state);
  table_.Count(RunTable::kStates, StateName(state));
  // The first deciding state fixes the result: after Win, a later WinToMerge is still added to the
  // states but changes neither the result nor the arrow count.
  if (!record_.result.empty()) return;
  // The result is decided at the level's end; a treasure's unlock can go on to the leaving in the
  // same frame as its win, so the leaving states decide too.
  if (state == State::Win || state == State::WinToMerge) record_.result = states.lastWinBig ? "win" : "small win";
  if (state == State::Lose || state == State::LoseToMerge) record_.result = "loss";
  if (state == State::Restart) record_.result = "restart";
  if (record_.result.empty()) return;
  if (MagazineController* magazine = MagazineController::I()) record_.arrowsFired = magazine->shotCount;
}

void LevelWatch::WatchCoins() {
  // Spending shows as a fall of a counter; what was earned follows from the totals at the end.
  CurrencyManager* currency = CurrencyManager::I();
  if (!currency) return;
  const int64_t total = currency->totalCoinContainer.currentPreciseCoin;
  const int64_t inGame = currency->inGameCoinContainer.currentPreciseCoin;
  // A total going from 300 to 200 adds 100 to the spending; a rise adds nothing here.
  if (total < lastTotal_) record_.coinsSpent += lastTotal_ - total;
  if (inGame < lastInGame_) record_.coinsSpent += lastInGame_ - inGame;
  lastTotal_ = total;
  lastInGame_ = inGame;
}

void LevelWatch::WatchEnemies() {
  // A kill is a death at a count of 0: a run enemy the player passed, or one the eraser took, dies
  // with its count left and is no kill.
  rosterListings_ = EnemyRoster::Listings();
  // The roster is walked whole each time it changes, so the set lets a callback be added only on
  // an enemy's first sight; a second one would count its death twice.
  for (EnemyBase* enemy : EnemyRoster::Enemies())
    if (watchedEnemies_.insert(Ref<EnemyBase>(enemy)).second)
      enemy->onDie.Add(this, [this](EnemyBase* dead) {
        // The callback can outlive the record it was added for, so a death after End is ignored.
        if (!recording_ || !dead || dead->GetCurrentCount() > 0) return;
        // StupidBoss is counted as a boss by its type, even where IsBossEnemy says no.
        const bool boss = dead->IsBossEnemy() || dynamic_cast<StupidBoss*>(dead);
        ++(boss ? record_.bossesKilled : record_.enemiesKilled);
        table_.Count(boss ? RunTable::kBossesKilled : RunTable::kEnemiesKilled, KindOf(dead->gameObject()));
      });
  for (EnemyBoss* boss : EnemyRoster::Bosses())
    if (watchedBosses_.insert(Ref<EnemyBoss>(boss)).second)
      boss->onDie.Add(this, [this](EnemyBoss* dead) {
        if (!recording_ || !dead) return;
        ++record_.bossesKilled;
        table_.Count(RunTable::kBossesKilled, KindOf(dead->gameObject()));
      });
}

void LevelWatch::End() {
  recording_ = false;
  if (record_.result.empty()) record_.result = "unfinished";
  // A restart or an unfinished level counts as neither won nor lost, so the two counts can add up
  // to less than the attempts.
  if (record_.result == "loss") ++lost_;
  else if (record_.result == "win" || record_.result == "small win") ++won_;
  // Left: the stored total holds the level's coins. Stopped in the level: the counters do.
  CurrencyManager* currency = CurrencyManager::I();
  const bool left = watched_.get() == nullptr || watched_.get() != GameStates::I();
  record_.coinsTotal = left || !currency ? StoredTotal()
                                         : int64_t{currency->totalCoinContainer.currentPreciseCoin} +
                                               currency->inGameCoinContainer.currentPreciseCoin;
  // Spending is added back, as it lowered the total: from 500 to 750 with 100 spent, 350 were
  // earned.
  record_.coinsEarned = record_.coinsTotal - coinsAtStart_ + record_.coinsSpent;
  for (const auto& [name, count] : Collected()) {
    int before = 0;
    for (const auto& [was, wasCount] : collectedAtStart_)
      if (was == name) before = wasCount;
    // Collected() can hold what was met before this level, so only the growth since Begin is
    // counted: 3 then and 5 now adds 2.
    if (count > before) table_.Count(RunTable::kGates, name, count - before);
  }
  // Still 0 when no deciding state was reached, as in an unfinished level, so the magazine is
  // asked now.
  if (record_.arrowsFired == 0)
    if (MagazineController* magazine = MagazineController::I()) record_.arrowsFired = magazine->shotCount;
  record_.seconds = Time::timeAsDouble() - levelStart_;
  if (onLevelEnded) onLevelEnded(record_);
}

void LevelWatch::Finish() {
  if (recording_) End();
}

void LevelWatch::ReportAssembled(LevelManager* levels, LevelScript* level) {
  // Said once per level: what was built.
  const bool assembled = level && level->currentSplineComputer && level->generateLevelRoutine.IsValid() &&
                         !level->generateLevelRoutine.IsRunning();
  if (!assembled || level == reportedLevel_.get()) return;
  reportedLevel_ = Ref<LevelScript>(level);
  std::string pieces;
  for (const std::string& piece : level->levelData) pieces += (pieces.empty() ? "" : ", ") + piece;
  char length[32];
  std::snprintf(length, sizeof length, "%.1f", static_cast<double>(level->currentSplineComputer->CalculateLength()));
  if (report)
    report("level " + std::to_string(levels->LevelIndex + 1) + " assembled: " + pieces + "; track " + length + " long");
}

}  // namespace quiver
