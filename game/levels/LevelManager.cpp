/*
 * Keeps the player's level and theme positions in PlayerPrefs and turns them into a level object,
 * its pieces and a theme slot. Awake loads both indices, and SendNewLevel swaps the level object.
 * GetLevelPieces needs to come after SendNewLevel, because a pattern row hooks its progress onto
 * CurrentLevel. GetTheme and GetNextTheme share ThemeIndex and CurrentTheme.
 */
#include "game/levels/LevelManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "game/ads/AdManagerBase.h"

using namespace engine;

namespace quiver {

namespace {
constexpr const char* kLevelKey = "LevelCount";
constexpr const char* kThemeKey = "ThemeCount";
}  // namespace

void LevelManager::Awake() {
  SetI(this);
  LevelIndex = PlayerPrefs::GetInt(kLevelKey, 0);
  if (LevelIndex < 0 || LevelIndex > kMaxLevelIndex) {
    const int stored = LevelIndex;
    LevelIndex = std::clamp(LevelIndex, 0, kMaxLevelIndex);
    Log::Warning("LevelManager: stored LevelCount is " + std::to_string(stored) + "; starting at level " +
                 std::to_string(LevelIndex));
  }
  // Not range-checked here: the valid range depends on themePool's size, which GetTheme checks
  // when a slot is needed.
  ThemeIndex = PlayerPrefs::GetInt(kThemeKey, 0);
  if (overrideLevelIndex) {
    // Comes after the stored value is read, so the override wins; being stored, it also remains
    // the level once the switch is off.
    LevelIndex = std::clamp(overridingLevelIndex, 0, kMaxLevelIndex);
    PlayerPrefs::SetInt(kLevelKey, LevelIndex);
  }
}

void LevelManager::Start() {
  Provider();
  if (AdManagerBase* ads = AdManagerBase::Instance.get()) ads->LevelLoaded(LevelIndex);
}

LevelPiecesProvider* LevelManager::Provider() {
  if (!piecesProvider) piecesProvider = Ref<LevelPiecesProvider>(GetComponent<LevelPiecesProvider>());
  return piecesProvider.get();
}

void LevelManager::SendNewLevel() {
  if (LevelScript* old = CurrentLevel.get()) {
    // Raised while the old object is still alive and CurrentLevel still points to it, so handlers
    // can reach both.
    OnLevelReplacing.Invoke();
    Object::Destroy(old->gameObject());
    CurrentLevel = {};
  }
  GameObject* level = Templates::Instantiate(levelTemplate);
  LevelScript* script = level ? level->GetComponent<LevelScript>() : nullptr;
  if (!script) {
    Log::Error("LevelManager: level template '" + levelTemplate + "' has no LevelScript; no level this time");
  }
  // Empty when no script was found. The event below is raised all the same, so a handler must
  // check CurrentLevel.
  CurrentLevel = Ref<LevelScript>(script);
  OnLevelStartedEvent.Invoke(LevelIndex);
}

void LevelManager::IncreaseLevelCount() {
  LevelIndex = LevelIndex < kMaxLevelIndex ? LevelIndex + 1 : kMaxLevelIndex;
  PlayerPrefs::SetInt(kLevelKey, LevelIndex);
}

void LevelManager::DecreaseLevelCount() {
  LevelIndex = std::max(0, LevelIndex - 1);
  PlayerPrefs::SetInt(kLevelKey, LevelIndex);
}

std::vector<std::string> LevelManager::GetLevelPieces() {
  LevelPiecesProvider* provider = Provider();
  if (!provider) {
    Log::Error("LevelManager: no LevelPiecesProvider; the level gets no pieces");
    return {};
  }
  std::vector<std::string> pieces = provider->GetLevel(LevelIndex);
  // Read after GetLevel, which is what updates the provider's curLevelPattern.
  PatternType = provider->curLevelPattern;
  return pieces;
}

ThemeList* LevelManager::GetTheme() {
  const int count = static_cast<int>(themePool.size());
  if (count == 0) {
    Log::Error("LevelManager: no theme slots");
    CurrentTheme = nullptr;
    return nullptr;
  }
  if (ThemeIndex < 0 || ThemeIndex >= count) {
    Log::Warning("LevelManager: theme slot " + std::to_string(ThemeIndex) + " does not exist; using slot 0");
    ThemeIndex = 0;
  }
  CurrentTheme = &themePool[static_cast<size_t>(ThemeIndex)];
  // With an interval of 5, a slot whose levelIndex is 4 stays in use; at 5 the next slot is taken
  // and reset.
  if (CurrentTheme->levelIndex >= themeChangeInterval) return GetNextTheme();
  return CurrentTheme;
}

ThemeList* LevelManager::GetNextTheme() {
  const int count = static_cast<int>(themePool.size());
  if (count == 0) {
    Log::Error("LevelManager: no theme slots");
    CurrentTheme = nullptr;
    return nullptr;
  }
  ThemeIndex = (ThemeIndex + 1 >= count || ThemeIndex < 0) ? 0 : ThemeIndex + 1;
  PlayerPrefs::SetInt(kThemeKey, ThemeIndex);
  CurrentTheme = &themePool[static_cast<size_t>(ThemeIndex)];
  CurrentTheme->Reset();
  return CurrentTheme;
}

}  // namespace quiver
