#pragma once
// A two-colour vertex gradient over the Graphic on the same object (a background image). The
// headless renderer draws nothing; redraws are counted so callers can be checked.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace quiver {

class UIGradient : public engine::Component {
 public:
  engine::Color color1 = engine::Color::white();
  engine::Color color2 = engine::Color::white();

  // Asks the graphic to rebuild its vertices with the current colours.
  void Redraw() {
    ++redrawCount_;
    if (engine::Graphic* graphic = GetComponent<engine::Graphic>()) graphic->SetVerticesDirty();
  }
  int redrawCount() const { return redrawCount_; }

 private:
  int redrawCount_ = 0;
};

}  // namespace quiver
