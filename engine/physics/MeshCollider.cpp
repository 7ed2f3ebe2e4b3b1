/*
 * Filters indexed triangles, keeps them in local units, and turns them into a Bullet static mesh
 * shape at a requested scale. SetMesh is the gate: BuildShape and ClosestPointLocal work from what
 * it stored, and BuildShape hands indices to Bullet without checking them again.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  const int count = static_cast<int>(vertices.size());
  std::vector<int> kept;
  kept.reserve(triangles.size());
  size_t dropped = 0;
  // Whole triples only: with 7 indices the loop takes 0..2 and 3..5, and index 6 is left out.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // With 4 vertices the valid indices are 0..3, so {0, 1, 4} goes as a whole triangle.
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
      ++dropped;
      continue;
    }
    kept.insert(kept.end(), {a, b, c});
  }
  if (dropped || triangles.size() % 3)
    Log::Warning("MeshCollider on '" + name() + "': dropped " + std::to_string(dropped) +
                 " triangles with bad indices" + (triangles.size() % 3 ? " and a partial triangle" : ""));
  vertices_ = std::move(vertices);
  triangles_ = std::move(kept);
  ShapeChanged();
}

std::unique_ptr<ColliderShape> MeshCollider::BuildShape(Vector3 scale) const {
  auto shape = std::make_unique<ColliderShape>();
  if (triangles_.empty()) {
    // An empty mesh still needs a shape; a zero-size sphere touches nothing.
    shape->shape = std::make_unique<btSphereShape>(0.f);
    return shape;
  }
  shape->vertices.reserve(vertices_.size() * 3);
  for (const Vector3& v : vertices_) {
    const Vector3 s = Vector3::Scale(v, scale);
    shape->vertices.insert(shape->vertices.end(), {s.x, s.y, s.z});
  }
  // Bullet keeps pointers into these arrays instead of copying them, so the shape owns its own
  // copy, which a later SetMesh cannot disturb.
  shape->indices = triangles_;
  shape->mesh = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(shape->indices.size() / 3), shape->indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(vertices_.size()), shape->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  shape->shape = std::make_unique<btBvhTriangleMeshShape>(shape->mesh.get(), true);
  return shape;
}

Vector3 MeshCollider::ClosestPointLocal(Vector3 local, Vector3 scale) const {
  // Nearest point of the mesh's bounding box: enough for blasts against ground and walls.
  if (vertices_.empty()) return Vector3::zero();
  Vector3 min = Vector3::Scale(vertices_[0], scale);
  Vector3 max = min;
  for (const Vector3& v : vertices_) {
    const Vector3 s = Vector3::Scale(v, scale);
    min = Vector3::Min(min, s);
    max = Vector3::Max(max, s);
  }
  // The box is already scaled: x from -5 to 5 at scale 2 clamps 12 to 10. A point inside the box
  // comes back unchanged.
  return {std::clamp(local.x, min.x, max.x), std::clamp(local.y, min.y, max.y), std::clamp(local.z, min.z, max.z)};
}

}  // namespace engine
