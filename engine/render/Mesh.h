#pragma once
// A mesh as the headless backend knows it: a name (the content's mesh name), its local bounds and
// vertex count. Shared by pointer between filters, like materials.
#include <memory>
#include <string>

#include "engine/math/Bounds.h"

namespace engine {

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

 private:
  std::string name_;
  Bounds bounds_;
  int vertexCount_;
};

}  // namespace engine
