#pragma once
// A static triangle mesh (ground, walls). It never moves with a Rigidbody: on an object under a
// body it stays a static collider that follows its Transform.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  // Triangles as index triples into `vertices` (local units). Bad indices are dropped with a log line.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }

 protected:
  std::unique_ptr<ColliderShape> BuildShape(Vector3 scale) const override;
  Vector3 ClosestPointLocal(Vector3 local, Vector3 scale) const override;
  bool canAttachToBody() const override { return false; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace engine
