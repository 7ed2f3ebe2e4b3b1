#pragma once
// Feeds Input from code: tests, the autoplay, and a window's event pump. Events are applied at
// FramePhase::Input, in the order given. A call like PressFinger takes effect at the next Input
// phase; At / AtTime schedule one for a frame (Time::frameCount()) or for an unscaled time. A
// down and an up in the same frame are both reported on that frame (down first). An event that
// the frame cannot show after what already happened to the same finger or key in it (pressing a
// finger again after it went up) waits for the next frame. Per engine.
#include "engine/input/InputEvent.h"

namespace engine {

class InputScript {
 public:
  static void PressFinger(Vector2 position, int fingerId = 0);
  static void MoveFinger(Vector2 position, int fingerId = 0);
  static void ReleaseFinger(int fingerId = 0);
  static void CancelFinger(int fingerId = 0);
  static void PressKey(KeyCode key);
  static void ReleaseKey(KeyCode key);

  static void Push(const InputEvent& event);
  // Applied at the Input phase of frame `frame` (or the next one when that frame has passed).
  static void At(int frame, const InputEvent& event);
  // Applied at the first Input phase at which Time::unscaledTime() has reached `seconds`.
  static void AtTime(float seconds, const InputEvent& event);

  // Events not yet applied.
  static int PendingCount();
  static void Clear();
};

}  // namespace engine
