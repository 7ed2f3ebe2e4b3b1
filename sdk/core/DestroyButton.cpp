/*
 * Wires a button's click to the destruction of a target object, read at click time, so it may be
 * assigned after Awake.
 */
#include "sdk/core/DestroyButton.h"

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

namespace brisvane {

void DestroyButton::Awake() {
  auto* button = GetComponent<engine::Button>();
  if (!button) button = gameObject()->AddComponent<engine::Button>();
  button->onClick.Add(this, [this] {
    if (target) engine::Object::Destroy(target.get());
  });
}

}  // namespace brisvane
