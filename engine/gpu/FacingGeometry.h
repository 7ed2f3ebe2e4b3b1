#pragma once
// Triangles that face the camera, in world space: sprites and particles as quads, lines and trails
// as strips whose width lies across the view. Built on the CPU each frame, drawn in one batch.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

struct ColorVertex {
  Vector3 position;
  Color color;
};

class FacingGeometry {
 public:
  // The camera's place and axes; an orthographic camera looks along `forward` everywhere.
  FacingGeometry(Vector3 eye, Vector3 forward, Vector3 right, Vector3 up, bool orthographic);

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // A quad of `width` x `height` centred on `center`, in the camera's right and up directions.
  void Quad(Vector3 center, float width, float height, Color color);
  // A strip through `points`, its width and colour going from the first point's to the last's.
  // Fewer than two points draw nothing; `loop` closes it back to the first point.
  void Strip(const std::vector<Vector3>& points, float startWidth, float endWidth, Color startColor, Color endColor,
             bool loop = false);

  std::vector<ColorVertex> vertices;
  std::vector<uint32_t> indices;

 private:
  Vector3 ToEye(Vector3 at) const { return orthographic_ ? -forward_ : eye_ - at; }

  Vector3 eye_, forward_, right_, up_;
  bool orthographic_;
};

}  // namespace engine
