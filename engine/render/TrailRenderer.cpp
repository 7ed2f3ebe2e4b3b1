#include "engine/render/TrailRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero();
  return points_[index].position;
}

void TrailRenderer::RenderStep(float dt) {
  for (auto& p : points_) p.age += dt;
  while (!points_.empty() && points_.front().age >= time_) points_.pop_front();
  if (!emitting_) return;
  const Vector3 here = transform()->position();
  if (points_.empty() || (here - points_.back().position).magnitude() >= minVertexDistance_) points_.push_back({here, 0.f});
}

void TrailRenderer::OnDisable() {
  Renderer::OnDisable();
  // A hidden trail does not keep its old path: shown again it starts where the object is.
  points_.clear();
}

}  // namespace engine
