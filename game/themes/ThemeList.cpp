/*
 * Draws random themes from a slot and keeps its win count in the player preferences.
 * UpdateThemeList has to load the count before LevelWin: with 4 stored and a fresh slot at 0, a
 * win without loading would store 1 instead of 5.
 */
#include "game/themes/ThemeList.h"

#include "core/base/ListExtensions.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

namespace quiver {

namespace {
constexpr const char* kKey = "themeLevelIndex";
}

std::shared_ptr<const ThemeScriptable> ThemeList::GetRandomTheme() const {
  if (themeList.empty()) {
    Log::Error("ThemeList: the slot holds no theme");
    return nullptr;
  }
  return ListExtensions::GetSingleRandomElement(themeList);
}

// Being static, it can be called with a null slot, which gives a null theme like an empty one.
std::shared_ptr<const ThemeScriptable> ThemeList::GetRandomTheme(const ThemeList* list) {
  if (!list) {
    Log::Error("ThemeList: no theme slot");
    return nullptr;
  }
  return list->GetRandomTheme();
}

void ThemeList::UpdateThemeList() { levelIndex = PlayerPrefs::GetInt(kKey, 0); }

void ThemeList::LevelWin() {
  levelIndex += 1;
  SaveThemeList();
}

void ThemeList::SaveThemeList() { PlayerPrefs::SetInt(kKey, levelIndex); }

void ThemeList::Reset() {
  levelIndex = 0;
  SaveThemeList();
}

}  // namespace quiver
