/*
 * Takes over new triangle data, rederives the vertex count and bounds from its positions, and
 * bumps the version.
 */
#include "engine/render/Mesh.h"

namespace engine {

void Mesh::SetData(MeshData data) {
  data_ = std::move(data);
  vertexCount_ = static_cast<int>(data_.positions.size());
  if (!data_.positions.empty()) {
    Bounds bounds(data_.positions.front(), Vector3::zero());
    for (const Vector3& p : data_.positions) bounds.Encapsulate(p);
    bounds_ = bounds;
  }
  ++version_;
}

}  // namespace engine
