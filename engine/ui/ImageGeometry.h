#pragma once
// The triangles an Image shows, in its rectangle's normalised space ([0, 1] on both axes, y up):
// the whole rectangle, or for a Filled image the part its fill method, origin, direction and
// amount leave visible (a strip for horizontal and vertical, a fan about the origin for radial).
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"

namespace engine {

struct ImageGeometry {
  std::vector<Vector2> points;
  std::vector<uint32_t> indices;  // triangles

  static void Build(const Image& image, ImageGeometry& out);
  static void Fill(Image::FillMethod method, int origin, bool clockwise, float amount, ImageGeometry& out);
};

}  // namespace engine
