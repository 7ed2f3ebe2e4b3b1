/*
 * Names for the orientations 0 to 5. ScreenOrientationService derives only Portrait and
 * LandscapeLeft from the screen size, and reports the platform's own value as a plain int.
 */
#pragma once

namespace brisvane {

// The platform's orientation values.
enum class ScreenOrientation {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};

inline const char* ToString(ScreenOrientation o) {
  switch (o) {
    case ScreenOrientation::Unknown: return "Unknown";
    case ScreenOrientation::Portrait: return "Portrait";
    case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
    case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
    case ScreenOrientation::LandscapeRight: return "LandscapeRight";
    case ScreenOrientation::AutoRotation: return "AutoRotation";
  }
  // Reached by a number outside 0 to 5 cast to the enum.
  return "Unknown";
}

}  // namespace brisvane
