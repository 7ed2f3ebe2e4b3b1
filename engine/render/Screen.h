#pragma once
// The display as the game sees it: size in pixels, density, safe area and orientation. Headless,
// so every value is settable (tests and the headless run pick a phone-like screen). Per engine:
// each fresh Engine starts at the defaults, 1080 x 1920 portrait, 440 dpi, safe area = the screen.
#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

class Screen {
 public:
  static int width();
  static int height();
  // Sizes below 1 pixel are refused (a warning, 1 is used) so aspect ratios never divide by zero.
  // A safe area that covered the whole screen keeps covering it; any other is clipped to the new size.
  static void SetResolution(int width, int height);
  static float dpi();
  static void SetDpi(float dpi);  // <= 0 or not finite: refused, the value stays
  // In pixels, origin at the bottom left. Clipped to the screen.
  static Rect safeArea();
  static void SetSafeArea(const Rect& area);
  static ScreenOrientation orientation();
  static void SetOrientation(ScreenOrientation orientation);
};

}  // namespace engine
