#pragma once
// Draws a mesh deformed by bones (characters, enemies). Headless: the mesh and its bounds only.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer final : public Renderer {
 public:
  std::shared_ptr<Mesh> sharedMesh() const { return sharedMesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { sharedMesh_ = std::move(mesh); }
  bool updateWhenOffscreen() const { return updateWhenOffscreen_; }
  void SetUpdateWhenOffscreen(bool update) { updateWhenOffscreen_ = update; }
  Bounds localBounds() const override;

 private:
  std::shared_ptr<Mesh> sharedMesh_;
  bool updateWhenOffscreen_ = false;
};

}  // namespace engine
