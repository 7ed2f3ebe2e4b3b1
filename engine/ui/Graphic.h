#pragma once
// Base of everything a canvas shows (images, texts). A graphic is found by hit tests when it is
// enabled, on an active object under an enabled canvas, and raycastTarget is set.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  bool enabled() const { return enabledFlag(); }
  void SetEnabled(bool enabled) { ChangeEnabled(enabled); }

  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  // The RectTransform beside it (null when the object has none: such a graphic is never hit).
  RectTransform* rectTransform() const;
  // The nearest canvas above (or on) its object; null outside a canvas.
  Canvas* canvas() const;

  // Layout and mesh are rebuilt on demand headless; these mark nothing and exist for callers.
  void SetAllDirty() {}
  void SetVerticesDirty() {}

 protected:
  Graphic() = default;

 private:
  Color color_ = Color::white();
  bool raycastTarget_ = true;
};

}  // namespace engine
