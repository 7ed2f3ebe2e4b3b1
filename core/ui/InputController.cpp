#include "core/ui/InputController.h"

#include "engine/input/Input.h"

namespace quiver {

void InputController::Update() {
  fingers_.clear();
  for (const engine::Touch& t : engine::Input::touches())
    if (!t.startedOverUI) fingers_.push_back(t);  // a touch on a panel or a button is the UI's
  if (fingers_.empty()) return;
  const engine::Touch finger = fingers_.front();  // listeners may run frames of their own logic
  if (finger.down) onFingerDown.Invoke(finger);
  if (finger.held) onFingerSet.Invoke(finger);
  if (finger.up) onFingerUp.Invoke(finger);
}

}  // namespace quiver
