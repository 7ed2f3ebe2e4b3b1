#pragma once
#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "sdk/core/IScreenOrientationService.h"

namespace brisvane {

// A component of the SDK root object. Late in every frame it compares the platform's orientation
// and screen size with the stored ones and raises the change events; the first frame always
// raises the size and aspect events (the stored size starts at 0 x 0).
class ScreenOrientationService final : public engine::Behaviour, public IScreenOrientationService {
 public:
  ScreenOrientationService();

  ScreenOrientation CurrentOrientation() const override { return orientation_; }
  int CurrentPlatformOrientation() const override { return platformOrientation_; }
  engine::Vector2 ScreenSize() const override { return size_; }
  float AspectRatio() const override { return height_ > 0 ? float(width_) / float(height_) : 0.f; }

 protected:
  void LateUpdate() override;

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  ScreenOrientation orientation_;
  int platformOrientation_;
  engine::Vector2 size_;
};

}  // namespace brisvane
