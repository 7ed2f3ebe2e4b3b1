#pragma once
// The panel's own settings, in the preference store.
namespace brisvane {

class DebugSettings {
 public:
  static constexpr const char* FoldingKey = "DebugFolding";
  static constexpr const char* FontSizeKey = "DebugFontSize";
  static constexpr const char* ModulesKey = "DebugModules";

  // "DebugFolding" > 0 (default 0).
  static bool IsFold();
  static void SetIsFold(bool fold);
  // "DebugFontSize" (default 30; a stored value below 1 reads as 30, with a warning).
  static int FontSize();
  static void SetFontSize(int size);
  // "DebugModules" > 0 (default 0).
  static bool IsDebugModules();
  static void SetIsDebugModules(bool enabled);
};

}  // namespace brisvane
