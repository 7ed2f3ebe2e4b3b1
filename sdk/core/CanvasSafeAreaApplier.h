#pragma once
// Keeps the layout rectangles of a window canvas inside the screen's safe area (or inside the
// system bars). With s the canvas scale factor, each rectangle gets the size change
// (-(Left + Right) / s, -(Top + Bottom) / s) and the anchored position ((Left - Right) / 2 / s,
// (Bottom - Top) / 2 / s), so rectangles stretched over the canvas fit the area. Applied when
// enabled, when disabled, when the orientation changes and when a service it waited for is bound.
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "sdk/core/Insets.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace brisvane {

class ScreenUtility;

enum class InsetsType { All = 0, SystemBars = 1 };

class CanvasSafeAreaApplier final : public engine::Behaviour {
 public:
  InsetsType _insetsType = InsetsType::All;
  std::vector<engine::Ref<engine::RectTransform>> _safeAreaTransforms;
  // The canvas whose scale factor divides the insets; the one on this object when unset.
  engine::Ref<engine::Canvas> _canvas;

  void ApplyInsets();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FollowOrientation();
  void StopFollowingOrientation();
  bool EnsureScreenUtility();

  std::shared_ptr<ScreenUtility> screenUtility_;
  engine::EventConnection orientationConnection_ = 0;
  bool started_ = false;
};

}  // namespace brisvane
