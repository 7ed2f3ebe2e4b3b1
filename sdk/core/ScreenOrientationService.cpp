/*
 * Polls the screen in each LateUpdate and raises events for what changed. The platform's
 * orientation is tracked on its own, while Portrait or LandscapeLeft comes from width against
 * height. Each stored value is updated before its event, so a handler that asks the service gets
 * the new one.
 */
#include "sdk/core/ScreenOrientationService.h"

#include "clients/apputility/ScreenUtility.h"

namespace brisvane {
namespace {
ScreenOrientation FromSize(int width, int height) {
  // A square counts as landscape, and so does the constructor's 0 x 0; hence a first frame of 1080
  // x 1920 raises OnOrientationChanged and one of 1920 x 1080 does not.
  return width < height ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}
}  // namespace

ScreenOrientationService::ScreenOrientationService()
    : orientation_(FromSize(0, 0)), platformOrientation_(clients::ScreenUtility::Current().PlatformOrientation()) {}

void ScreenOrientationService::LateUpdate() {
  auto& screen = clients::ScreenUtility::Current();
  const int platform = screen.PlatformOrientation();
  if (platform != platformOrientation_) {
    platformOrientation_ = platform;
    OnPlatformOrientationChanged.Invoke(platform);
  }
  const int width = screen.ScreenWidth();
  const int height = screen.ScreenHeight();
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  size_ = engine::Vector2(float(width), float(height));
  const ScreenOrientation orientation = FromSize(width, height);
  if (orientation != orientation_) {
    orientation_ = orientation;
    OnOrientationChanged.Invoke(orientation);
  }
  OnScreenSizeChanged.Invoke(float(width), float(height));
  AspectChanged.Invoke(AspectRatio());
}

}  // namespace brisvane
