#include "engine/ui/Canvas.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UiObjects.h"

namespace engine {

namespace {
Canvas* ParentCanvas(const Canvas& canvas) {
  Transform* parent = canvas.transform()->parent();
  return parent ? parent->GetComponentInParent<Canvas>(true) : nullptr;
}
}  // namespace

Canvas::Canvas() : world_(World::Find()) { UiObjects::Add(world_, this); }
Canvas::~Canvas() { UiObjects::Remove(world_, this); }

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
