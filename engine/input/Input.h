#pragma once
// What the input devices did this frame, as read by gameplay. Updated once a frame at
// FramePhase::Input from InputScript (tests, autoplay, a window). Per engine: a fresh engine
// starts with no fingers and no keys.
//
// Fingers are listed in the order they went down; a finger that went up this frame is still
// listed this frame. Mouse button 0 follows the first listed finger.
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

class Input {
 public:
  static int touchCount();
  // Index in [0, touchCount()); another index is an error line and an empty touch.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // The first finger's position, kept after it lifts (z = 0).
  static Vector3 mousePosition();

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();
  static bool anyKey();
};

}  // namespace engine
