#pragma once
// Pointer input for the UI: hit testing by screen position, clicks by position or by object name,
// and the one switch that turns all UI input off and on (while off, no click reaches any control).
//
// Every frame, right after the input devices are read, each listed finger (the mouse is the first
// finger) goes through the UI: a finger that goes down over a raycast target presses the nearest
// control on the topmost target or above it (Selectable::isPressed) and is marked as started over
// the UI (Touch::startedOverUI, for the game's own touch handling to leave alone). A slider
// follows the finger that pressed it. Lifted within TapSlop() of where it went down, over the same
// control, the finger clicks that control (a Button raises onClick, a Toggle flips); a finger
// dragged further, or cancelled, clicks nothing.
//
// Hit order, topmost first: screen-space canvases above world-space ones; then higher sortingOrder;
// then, for equal orders, the canvas created later; inside a canvas, later in the hierarchy (a later
// sibling, a child over its parent) is on top. A graphic is hit when it is enabled and
// raycastTarget, on an active object under an enabled canvas, no canvas group above turns
// blocksRaycasts off, and the point lies inside its rectangle (world-space canvases through their
// camera). The switch is per engine (a service of it): each engine starts with input on.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"

namespace engine {

class Canvas;
class EngineContext;
class GameObject;
class Graphic;
class Selectable;
struct Touch;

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
  explicit UIInput(EngineContext& engine);
  ~UIInput();
  UIInput(const UIInput&) = delete;
  UIInput& operator=(const UIInput&) = delete;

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

  // How far (screen pixels) a finger may move between going down and lifting and still be a tap:
  // 1.5% of the screen's diagonal, about 2 mm on a phone (33 px at 1080 x 1920).
  static float TapSlop();
  // The control a touch landing on `object` presses: the nearest one on it or above it that takes
  // clicks or drags and is enabled; null when there is none.
  static Selectable* ControlFor(GameObject* object);

 private:
  struct Press {
    int fingerId = 0;
    Ref<Selectable> control;
    Vector2 downAt;
    bool pressing = false;  // counted in the control's pressed state
    bool dragged = false;   // moved beyond the slop: no click
  };

  // One frame's pass of the fingers through the UI (at the Input phase, after the devices).
  void Tick();
  void FingerDown(const Touch& finger);
  void FingerMoved(Press& press, const Touch& finger);
  void FingerUp(Press& press, const Touch& finger);
  void Release(Press& press);
  Press* Find(int fingerId);

  EngineContext& engine_;
  uint64_t hook_ = 0;
  bool inputEnabled_ = true;
  std::vector<Press> presses_;
};

}  // namespace engine
