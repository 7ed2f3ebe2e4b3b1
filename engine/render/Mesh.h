#pragma once
// A mesh: a name (the content's mesh name), its local bounds, vertex count and, once built, its
// triangles. Shared by pointer between filters, like materials. A drawing backend uploads the data
// again whenever version() changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

struct MeshData {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;   // one per position
  std::vector<Color> colors;      // one per position, or empty (white)
  std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from outside
};

class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh", Bounds bounds = Bounds(Vector3::zero(), Vector3::one()), int vertexCount = 0)
      : name_(std::move(name)), bounds_(bounds), vertexCount_(vertexCount) {}
  static std::shared_ptr<Mesh> Create(std::string name, Bounds bounds = Bounds(Vector3::zero(), Vector3::one())) {
    return std::make_shared<Mesh>(std::move(name), bounds);
  }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
  int vertexCount() const { return vertexCount_; }
  void SetVertexCount(int count) { vertexCount_ = count < 0 ? 0 : count; }

  const MeshData& data() const { return data_; }
  // Replaces the triangles; bounds and vertex count follow them (an empty mesh keeps its bounds).
  void SetData(MeshData data);
  uint32_t version() const { return version_; }

 private:
  std::string name_;
  Bounds bounds_;
  int vertexCount_;
  MeshData data_;
  uint32_t version_ = 0;
};

}  // namespace engine
