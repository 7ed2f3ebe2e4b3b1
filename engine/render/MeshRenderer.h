#pragma once
// Draws the mesh of the MeshFilter on the same object with its material slots.
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
 public:
  // Explicit bounds, else the filter's mesh bounds, else a unit cube.
  Bounds localBounds() const override;
};

}  // namespace engine
