#pragma once
// Base of the UI controls (button, toggle, slider, dropdown, input field). A control reacts when
// IsInteractable(): its own interactable switch, enabled, on an active object, and every canvas
// group above lets interaction through (see CanvasGroup.h).
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;

class Selectable : public Component {
 public:
  bool enabled() const { return enabledFlag(); }
  void SetEnabled(bool enabled) { ChangeEnabled(enabled); }

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool IsInteractable() const;
  // A finger is down on it (the pointer input sets this, and clears it when the finger lifts or
  // is dragged off as no tap); it is drawn pressed.
  bool isPressed() const { return pressed_; }
  void SetPressed(bool pressed) { pressed_ = pressed; }
  // The graphic that shows the control's state (usually the Image on the same object).
  Graphic* targetGraphic() const;

  // A pointer click that reached this control (UIInput decides that it did). Returns whether the
  // control reacted; controls without a click reaction (slider, input field) return false.
  virtual bool OnPointerClick() { return false; }
  // Whether a click on it would do anything at all (UIInput looks for these).
  virtual bool HandlesClicks() const { return false; }
  // Whether it follows a finger that went down on it (a slider), called with the finger's screen
  // point on the down frame and on every frame it moves.
  virtual bool HandlesDrags() const { return false; }
  virtual void OnPointerDrag(Vector2 screenPoint) { (void)screenPoint; }

 protected:
  Selectable() = default;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
