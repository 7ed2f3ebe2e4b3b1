#include "engine/ui/UiDrawList.h"

namespace engine {

void UiPainter::Paint(UiDrawList& out) { out.Clear(); }

const FontAtlas& UiPainter::Font() {
  static const FontAtlas atlas{1, 1, {255}, 1, Vector2(0.5f, 0.5f)};
  return atlas;
}

}  // namespace engine
