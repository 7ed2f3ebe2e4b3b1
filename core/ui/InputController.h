#pragma once
// Relays the first listed finger to the game each frame: down (the frame it touched), set (every
// frame it is on the screen, the down frame included) and up (the frame it lifted), in that order
// within one frame. Fingers after the first are never relayed. A finger that went down on the UI
// (Touch::startedOverUI) is not listed at all: it belongs to the UI until it lifts.
#include <vector>

#include "core/base/Singleton.h"
#include "engine/input/Touch.h"
#include "engine/scene/Event.h"

namespace quiver {

class InputController : public Singleton<InputController> {
 public:
  using FingerEvent = engine::Event<const engine::Touch&>;

  // The fingers now listed, as of this frame's Update.
  const std::vector<engine::Touch>& Fingers() const { return fingers_; }

  FingerEvent onFingerDown;
  FingerEvent onFingerSet;
  FingerEvent onFingerUp;

 protected:
  void Update() override;

 private:
  std::vector<engine::Touch> fingers_;
};

}  // namespace quiver
