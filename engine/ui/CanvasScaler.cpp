#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(Vector2 screen, Vector2 reference) {
  if (!(screen.x > 0.f && screen.y > 0.f && reference.x > 0.f && reference.y > 0.f)) return 1.f;
  if (!std::isfinite(screen.x * screen.y * reference.x * reference.y)) return 1.f;
  // The narrower fit: width on phones, height on tablets.
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

}  // namespace engine
