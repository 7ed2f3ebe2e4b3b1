/*
 * Lists each canvas with its world while it lives, and works out scale and hierarchy on demand.
 * Parents and screen size are read afresh on each call, so reparenting or resizing shows at once.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiObjects.h"

namespace engine {

namespace {
Canvas* ParentCanvas(const Canvas& canvas) {
  // Starts at the parent so that a canvas is not its own answer, which would keep the upward loops
  // from ending.
  Transform* parent = canvas.transform()->parent();
  return parent ? parent->GetComponentInParent<Canvas>(true) : nullptr;
}
}  // namespace

Canvas::Canvas() : world_(World::Find()) { UiObjects::Add(world_, this); }
Canvas::~Canvas() { UiObjects::Remove(world_, this); }

float Canvas::scaleFactor() const {
  if (referenceResolution_.x <= 0.f || referenceResolution_.y <= 0.f) return scaleFactor_;
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // Screen 1536 x 2048 with reference 1080 x 1920: min(1.42, 1.07) = 1.07.
  return std::max(CanvasScaler::ScaleFor(screen, referenceResolution_), 0.0001f);
}

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas* Canvas::sortingCanvas() {
  Canvas* canvas = this;
  while (!canvas->overrideSorting_) {
    Canvas* parent = ParentCanvas(*canvas);
    if (!parent) break;
    canvas = parent;
  }
  return canvas;
}

Canvas* Canvas::rootCanvas() {
  Canvas* canvas = this;
  while (Canvas* parent = ParentCanvas(*canvas)) canvas = parent;
  return canvas;
}

}  // namespace engine
