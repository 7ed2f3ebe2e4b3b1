#pragma once
// The templates of the debug panel's parts, under the names the "DebugObjects" asset gives
// (content/DebugObjects.json): entry, window, tab rows, tab buttons, pages, sections, controls.
namespace brisvane {

class DebugTemplates {
 public:
  static void Register();
};

}  // namespace brisvane
