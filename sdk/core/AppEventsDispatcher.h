#pragma once
#include "engine/scene/Behaviour.h"
#include "sdk/core/IAppEventsDispatcher.h"

namespace brisvane {

// A component of the SDK root object. The platform layer calls SetPaused / SetFocused when the
// application moves between foreground and background.
class AppEventsDispatcher final : public engine::Behaviour, public IAppEventsDispatcher {
 public:
  bool IsPaused() const override { return paused_; }
  bool IsFocused() const override { return focused_; }
  void SetPaused(bool paused);
  void SetFocused(bool focused);

 protected:
  void OnDestroy() override;

 private:
  bool paused_ = false;
  bool focused_ = true;
};

}  // namespace brisvane
