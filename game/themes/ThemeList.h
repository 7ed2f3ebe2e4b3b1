#pragma once
// One theme slot of LevelManager.themePool: the records a level may draw from, and the levels
// won in this slot (stored as "themeLevelIndex", shared by whichever slot is current).
#include <memory>
#include <vector>

#include "game/themes/ThemeScriptable.h"

namespace quiver {

struct ThemeList {
  std::vector<std::shared_ptr<const ThemeScriptable>> themeList;
  int levelIndex = 0;  // levels won in this slot

  // A uniformly random record; none (logged) for an empty slot.
  std::shared_ptr<const ThemeScriptable> GetRandomTheme() const;
  // The same for a slot that may be missing.
  static std::shared_ptr<const ThemeScriptable> GetRandomTheme(const ThemeList* list);
  void UpdateThemeList();  // levelIndex = stored "themeLevelIndex"
  void LevelWin();         // levelIndex + 1, stored
  void SaveThemeList();    // stores levelIndex
  void Reset();            // levelIndex = 0, stored
};

}  // namespace quiver
