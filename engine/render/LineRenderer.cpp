/*
 * Resizes the line's point list and checks each index before it reaches the vector.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/log/Log.h"

namespace engine {

// The sign is tested before the cast, since -1 as a size_t would ask for an enormous list.
void LineRenderer::SetPositionCount(int count) { positions_.resize(count < 0 ? 0 : static_cast<size_t>(count)); }

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) {
    Log::Warning("LineRenderer '" + name() + "': position " + std::to_string(index) + " refused; it has " +
                 std::to_string(positionCount()) + " point(s)");
    return;
  }
  positions_[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero();
  return positions_[index];
}

}  // namespace engine
