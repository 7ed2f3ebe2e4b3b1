/*
 * Holds seven optional generator entries for a row and offers them both as fixed slots and as a
 * compact list, which RebuildEntries must refresh after a slot changes because ClearIndices walks
 * only that list.
 */
#pragma once
// Authoring: the entry slots of one generated row.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "game/levels/ILevelGeneratorEntry.h"

namespace quiver {

struct LevelElementHolder {
  std::shared_ptr<ILevelGeneratorEntry> element0, element1, element2, element3, element4, element5, element6;
  std::vector<std::shared_ptr<ILevelGeneratorEntry>> entries;  // the non-empty slots, rebuilt before generation

  // Keeps slot order but closes gaps: with only element0 and element3 set, they become entries 0
  // and 1. Ownership is shared with the slots.
  void RebuildEntries() {
    entries.clear();
    for (const auto* slot : {&element0, &element1, &element2, &element3, &element4, &element5, &element6})
      if (*slot) entries.push_back(*slot);
  }
  void ClearIndices() {
    for (const auto& entry : entries)
      if (entry) entry->ClearIndex();
  }
  engine::Color GetColor0() const { return ColorOf(element0); }
  engine::Color GetColor1() const { return ColorOf(element1); }
  engine::Color GetColor2() const { return ColorOf(element2); }
  engine::Color GetColor3() const { return ColorOf(element3); }
  engine::Color GetColor4() const { return ColorOf(element4); }
  engine::Color GetColor5() const { return ColorOf(element5); }
  engine::Color GetColor6() const { return ColorOf(element6); }

 private:
  // An empty slot is shown in mid grey.
  static engine::Color ColorOf(const std::shared_ptr<ILevelGeneratorEntry>& e) {
    return e ? e->GetColor() : engine::Color(0.5f, 0.5f, 0.5f, 1.f);
  }
};

}  // namespace quiver
