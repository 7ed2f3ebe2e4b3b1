#pragma once
namespace brisvane {

// Where the ad-network module puts the banner; passed to the ad-mediation SDK unchanged.
enum class BannerPosition {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  CenterLeft = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8
};

}  // namespace brisvane
