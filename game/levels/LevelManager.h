#pragma once
// The scene's level service: the stored level index, the level object of this scene load, the
// level's pieces and the flags that tell the game whether it is a boss or a bonus level, and the
// rotating colour-theme slot.
#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/levels/LevelPatternType.h"
#include "game/levels/LevelPiecesProvider.h"
#include "game/levels/LevelScript.h"
#include "game/themes/ThemeList.h"

namespace quiver {

class LevelManager : public Singleton<LevelManager> {
 public:
  // The highest level index, and the bound of every level number read from content or the store:
  // far beyond any player, and far enough from INT_MAX that the level arithmetic cannot overflow.
  static constexpr int kMaxLevelIndex = 1'000'000'000;

  bool overrideLevelIndex = false;  // development: start at overridingLevelIndex (also stored)
  int overridingLevelIndex = 0;
  std::string levelTemplate;  // engine template of the level object; it carries a LevelScript
  std::string startPiece;     // first and last track piece of every level
  std::string endPiece;
  engine::Ref<LevelPiecesProvider> piecesProvider;  // the one on this object when empty
  // Raised with the level index when the level object is created.
  inline static engine::Event<int> OnLevelStartedEvent;
  // Raised by SendNewLevel before it destroys the old level object; the scene recipe clears the
  // track's per-level registries here.
  engine::Event<> OnLevelReplacing;
  int LevelIndex = 0;  // 0-based, stored "LevelCount"; the HUD shows LevelIndex + 1
  int ThemeIndex = 0;  // the colour-theme slot, stored "ThemeCount"
  engine::Ref<LevelScript> CurrentLevel;  // the level object of this scene load; none before it exists
  // The slot in use: points into themePool, valid while themePool keeps its size.
  ThemeList* CurrentTheme = nullptr;
  std::vector<ThemeList> themePool;
  LevelPatternType PatternType = LevelPatternType::Normal;  // copied from the provider; not read
  int themeChangeInterval = 5;  // won levels per theme slot
  bool isBossLevel = false;     // boss and bonus levels
  bool isBonusLevel = false;
  // Every boss level end has been played; bosses then take GameVariablesController's
  // BossHealthAfterCompleteAll.
  bool isBossesCompleted = false;

  // Replaces the level object with a new one from levelTemplate.
  void SendNewLevel();
  // LevelIndex + 1 (at most kMaxLevelIndex), stored at once.
  void IncreaseLevelCount();
  // LevelIndex - 1, not below 0, stored.
  void DecreaseLevelCount();
  // The provider's pieces for LevelIndex; PatternType follows the provider's choice.
  std::vector<std::string> GetLevelPieces();
  // The current slot, or the next one once this one has had themeChangeInterval won levels.
  // None (logged) without slots.
  ThemeList* GetTheme();
  // Moves to the next slot (wrapping), stored, and resets its won levels.
  ThemeList* GetNextTheme();

 protected:
  // Registers at once, so that others find it before their own creation completes; reads the
  // stored indices.
  void Awake() override;
  // Takes the provider beside it; tells the advertisement facade that a level loaded.
  void Start() override;

 private:
  LevelPiecesProvider* Provider();
};

}  // namespace quiver
