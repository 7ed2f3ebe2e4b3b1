#pragma once
// Screen pixels per reference pixel for a canvas laid out at a reference resolution. Phones (as
// tall as the reference aspect or taller) match the width, wider screens (tablets) the height, so
// the whole reference frame always stays on the screen: 1080 x 2400 gives 1 (a 1080 x 2400
// canvas), 1536 x 2048 gives 2048 / 1920 (a 1440 x 1920 canvas).
#include "engine/math/Vector2.h"

namespace engine {

class CanvasScaler {
 public:
  static constexpr Vector2 kReferenceResolution{1080.f, 1920.f};

  // A screen or reference without area gives 1.
  static float ScaleFor(Vector2 screen, Vector2 reference = kReferenceResolution);
};

}  // namespace engine
