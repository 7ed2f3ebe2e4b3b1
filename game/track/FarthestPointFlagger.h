#pragma once
// The best-distance marker of the track. Only the re-read of its best distance after a completed
// level end is here so far; the new-best check and its text come with the track objects.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class FarthestPointFlagger : public engine::Behaviour {
 public:
  inline static engine::Ref<FarthestPointFlagger> Instance;  // the marker, if any

  std::string farthestPrefName = "farthest_distance";  // preference that stores the best distance as text
  float farthestDistance = 0.f;

  // With k = stored "completed_hexa_end" (default 1): the best distance becomes entry k - 1 of
  // GameVariablesController.highScoreValuePerClimaxComplete, or 0 past its end; stored as text.
  void RearrangeFarthestDistance();

 protected:
  void Awake() override { Instance = engine::Ref<FarthestPointFlagger>(this); }
};

}  // namespace quiver
