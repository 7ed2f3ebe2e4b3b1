#pragma once
// One finger on the screen as one frame sees it. Positions are screen pixels, times unscaled
// seconds.
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;   // movement since the previous frame
  float deltaTime = 0.f;   // since the previous frame the finger was seen; 0 on its first frame
  float age = 0.f;         // since it went down
  // The frame's last phase. A finger that goes down and up within one frame reads Ended with
  // both `down` and `up` set.
  TouchPhase phase = TouchPhase::Began;
  bool down = false;  // went down this frame
  bool held = false;  // on the screen this frame: the frame it went down (even if it also went up)
                      // and every frame after it until the frame it goes up
  bool up = false;    // went up (or was cancelled) this frame; listed this frame, gone the next
  // It went down on the UI (a raycast target took it): it is the UI's, not the game's own touch
  // handling's. Set by the UI on the frame it went down, kept until it lifts.
  bool startedOverUI = false;
};

}  // namespace engine
