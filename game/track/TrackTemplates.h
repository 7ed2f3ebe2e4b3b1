#pragma once
// The track objects as engine templates, named as the level pieces' "objects" lists and the gate
// catalogue name them. Tuning comes from content/track (loaded by the recipe); the templates give
// the built shape.
#include <string>
#include <vector>

namespace quiver {

class TrackTemplates {
 public:
  // Registers every track template (idempotent).
  static void RegisterTrackTemplates();
  // The names registered, for checks and tools.
  static const std::vector<std::string>& Names();
};

}  // namespace quiver
