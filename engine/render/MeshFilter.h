#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter final : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh() const { return sharedMesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { sharedMesh_ = std::move(mesh); }
  // The mesh's name, empty without a mesh.
  std::string meshName() const { return sharedMesh_ ? sharedMesh_->name() : std::string(); }

 private:
  std::shared_ptr<Mesh> sharedMesh_;
};

}  // namespace engine
