#pragma once
// Pointer input for the UI: hit testing by screen position, clicks by position or by object name,
// and the one switch that turns all UI input off and on (while off, no click reaches any control).
//
// Hit order, topmost first: screen-space canvases above world-space ones; then higher sortingOrder;
// then, for equal orders, the canvas created later; inside a canvas, later in the hierarchy (a later
// sibling, a child over its parent) is on top. A graphic is hit when it is enabled and
// raycastTarget, on an active object under an enabled canvas, no canvas group above turns
// blocksRaycasts off, and the point lies inside its rectangle (world-space canvases through their
// camera). The switch is per engine (a service of it): each engine starts with input on.
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  Vector2 screenPosition;
  int sortingOrder = 0;
  int depth = 0;  // drawing order within its canvas; higher is on top
};

class UIInput {
 public:
  UIInput() = default;

  static void SetEnabled(bool enabled);
  static bool enabled();

  // Every graphic under the point, topmost first. A pure query: it works while input is off.
  static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  // Any UI graphic under the point (the game ignores touches that start on the UI).
  static bool IsPointerOverUI(Vector2 screenPoint);

  // A tap at the point: the topmost graphic takes it, and the nearest control on it or above that
  // handles clicks reacts when interactable. Nothing while input is off. Returns whether a control reacted.
  static bool Click(Vector2 screenPoint);
  // Clicks the control (a Button, else a Toggle or input field) on the active object of that name,
  // as a tap on it would: refused while input is off, when it is not interactable (its own switch or a
  // canvas group), when a canvas group above does not block raycasts, or when its canvas is disabled.
  // Where several objects share the name, the first (in creation order) that can take the click does.
  // The control reacts once (a Button raises onClick once). Returns whether it reacted.
  static bool ClickByName(std::string_view name);

 private:
  bool inputEnabled_ = true;
};

}  // namespace engine
