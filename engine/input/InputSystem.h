#pragma once
// The input state of one engine behind Input and InputScript: the scheduled events, this frame's
// fingers and keys. A service of each engine.
#include <cstdint>
#include <set>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"
#include "engine/context/EngineContext.h"

namespace engine {

class InputSystem {
 public:
  explicit InputSystem(EngineContext& engine);
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // Null without an engine and while the engine tears down.
  static InputSystem* Current();

  enum class When { NextFrame, Frame, Time };
  void Schedule(When when, int frame, float seconds, const InputEvent& event);
  int PendingCount() const { return static_cast<int>(pending_.size()); }
  void ClearPending() { pending_.clear(); }

  const std::vector<Touch>& touches() const { return touches_; }
  Vector2 mousePosition() const { return mousePosition_; }
  const std::set<KeyCode>& keysHeld() const { return keysHeld_; }
  const std::set<KeyCode>& keysDown() const { return keysDown_; }
  const std::set<KeyCode>& keysUp() const { return keysUp_; }

  // The finger went down on the UI (see Touch::startedOverUI); the UI calls it on that frame.
  void MarkStartedOverUI(int fingerId);

  // One frame's update: what the Input phase runs.
  void Tick();

 private:
  struct Scheduled {
    When when;
    int frame;
    float seconds;
    uint64_t order;
    InputEvent event;
  };
  enum class Outcome { Applied, Dropped, Deferred };

  void BeginFrame();
  Outcome Apply(const InputEvent& event);
  Touch* Find(int fingerId);
  void EndFrame();

  EngineContext& engine_;
  EngineContext::HookId hook_ = 0;
  uint64_t nextOrder_ = 0;
  std::vector<Scheduled> pending_;
  std::vector<Touch> touches_;
  Vector2 mousePosition_;
  std::set<KeyCode> keysHeld_, keysDown_, keysUp_;
};

}  // namespace engine
