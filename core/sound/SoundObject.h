#pragma once
// A keyed sound as the editor makes it: a name and its variations. Shared by pointer like any
// settings asset.
#include <string>
#include <vector>

#include "core/sound/SoundPreset.h"

namespace quiver {

class SoundObject {
 public:
  enum class soundObjectType { single = 0, multiple = 1, empty = 2 };

  soundObjectType objectType = soundObjectType::empty;
  std::string Name;
  std::vector<SoundPreset> clip;  // the variations

  // Worked out from the variations (none: empty, one: single, more: multiple), stored and returned.
  soundObjectType ObjectType() {
    objectType = clip.empty() ? soundObjectType::empty
                 : clip.size() == 1 ? soundObjectType::single
                                    : soundObjectType::multiple;
    return objectType;
  }
  int variationAmount() const { return static_cast<int>(clip.size()); }
  // After editing the variations.
  void OnValidate() { ObjectType(); }
};

}  // namespace quiver
