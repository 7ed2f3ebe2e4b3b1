#pragma once
// What the canvases show this frame, as triangles for a drawing backend. Every vertex samples one
// alpha texture, the font atlas; plain quads sample its solid texel region, so the whole UI is one
// texture and two vertex lists. Colours are straight (not premultiplied) and alpha blended.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct UiVertex {
  Vector3 position;
  Vector2 uv;  // in the atlas, [0, 1]
  Color color;
};

struct UiDrawList {
  // Screen-space canvases, in drawing order: x, y in screen pixels from the bottom left, z = 0.
  std::vector<UiVertex> screenVertices;
  std::vector<uint32_t> screenIndices;
  // World-space canvases and world texts, in world coordinates, drawn with the scene's camera.
  std::vector<UiVertex> worldVertices;
  std::vector<uint32_t> worldIndices;

  void Clear() {
    screenVertices.clear();
    screenIndices.clear();
    worldVertices.clear();
    worldIndices.clear();
  }
};

// One channel of coverage, row 0 at the top; version() changes whenever glyphs are added.
struct FontAtlas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;
  uint32_t version = 0;
  Vector2 solidUv;  // a texel of full coverage, for plain quads
};

class UiPainter {
 public:
  // Fills `out` (cleared first) from the running engine's canvases.
  static void Paint(UiDrawList& out);
  static const FontAtlas& Font();
};

}  // namespace engine
