/*
 * Pairs each getter for the screen's state with an event that reports its changes, so a listener
 * can read the current value once and follow the event from then on.
 */
#pragma once
#include "engine/math/Vector2.h"
#include "engine/scene/Event.h"
#include "sdk/core/ScreenOrientation.h"

namespace brisvane {

class IScreenOrientationService {
 public:
  virtual ~IScreenOrientationService() = default;
  engine::Event<ScreenOrientation> OnOrientationChanged;
  engine::Event<int> OnPlatformOrientationChanged;
  engine::Event<float, float> OnScreenSizeChanged;
  engine::Event<float> AspectChanged;  // width / height
  virtual ScreenOrientation CurrentOrientation() const = 0;
  virtual int CurrentPlatformOrientation() const = 0;
  virtual engine::Vector2 ScreenSize() const = 0;
  virtual float AspectRatio() const = 0;
};

}  // namespace brisvane
