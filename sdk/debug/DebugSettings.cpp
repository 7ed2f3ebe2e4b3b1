/*
 * Keeps the panel's options as integers in PlayerPrefs, with no copy held here, so each getter
 * reads the store again.
 */
#include "sdk/debug/DebugSettings.h"

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "sdk/core/Brisvane.h"

namespace brisvane {

// Written as 0 or 1, but a stored 2 also reads as true and -1 as false.
bool DebugSettings::IsFold() { return engine::PlayerPrefs::GetInt(FoldingKey, 0) > 0; }
void DebugSettings::SetIsFold(bool fold) { engine::PlayerPrefs::SetInt(FoldingKey, fold ? 1 : 0); }

int DebugSettings::FontSize() {
  const int size = engine::PlayerPrefs::GetInt(FontSizeKey, 30);
  // The stored number is left as it is, so the warning repeats on each read until a valid size is
  // set.
  if (size >= 1) return size;
  Brisvane::Logger().LogWarning("DebugSettings: stored DebugFontSize " + std::to_string(size) + " is not a font size; using 30");
  return 30;
}
void DebugSettings::SetFontSize(int size) { engine::PlayerPrefs::SetInt(FontSizeKey, size); }

bool DebugSettings::IsDebugModules() { return engine::PlayerPrefs::GetInt(ModulesKey, 0) > 0; }
void DebugSettings::SetIsDebugModules(bool enabled) { engine::PlayerPrefs::SetInt(ModulesKey, enabled ? 1 : 0); }

}  // namespace brisvane
