#pragma once
// The track objects a level piece places ("objects" in its content): each entry names a template
// and where it stands along the piece's spline. The level object instantiates them once the piece
// is joined, at that point of the joined spline, so the objects follow the track through turns.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class SplineComputer;
class Transform;
}  // namespace engine

namespace quiver {

class LevelPieceObjects : public engine::Component {
 public:
  struct Entry {
    std::string templateName;
    float at = 0.f;                          // metres along the piece's spline from its start
    engine::Vector3 offset;                  // in the spline's frame at that point: right, up, forward
    float yaw = 0.f;                         // degrees about the spline's up, after facing along it
  };
  std::vector<Entry> entries;

  // Instantiates every entry under `parent` at `pieceStart` + at metres along `joined`. Unknown
  // templates are logged and skipped; a distance past the piece is clamped to its end.
  // Returns the objects made, in entry order.
  std::vector<engine::GameObject*> Place(const engine::SplineComputer& joined, float pieceStart, float pieceLength,
                                         engine::Transform* parent) const;
};

}  // namespace quiver
