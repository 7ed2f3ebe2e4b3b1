#pragma once
#include <algorithm>

namespace brisvane {

// The range and start of a debug slider; the initial value is kept inside the range.
struct SliderSetup {
  SliderSetup(float min, float max, float initial, bool isIntValue = false, bool isApplyValueFromStart = false)
      : Min(min), Max(max < min ? min : max), Initial(std::clamp(initial, min, max < min ? min : max)), IsIntValue(isIntValue),
        IsApplyValueFromStart(isApplyValueFromStart) {}
  float Min;
  float Max;
  float Initial;
  bool IsIntValue;
  bool IsApplyValueFromStart;
};

}  // namespace brisvane
