#pragma once
// Screen insets and scale from the native helper. Bound in the service locator as a lazy singleton.
#include "sdk/core/Insets.h"

namespace brisvane {

class ScreenUtility {
 public:
  virtual ~ScreenUtility() = default;
  // "GetSafeAreaInsets": the safe area against the screen.
  virtual Insets GetScreenInsets();
  // "GetSystemBarsInsets".
  virtual Insets GetSystemBarsInsets();
  // "GetDensity"; 1 on the desktop.
  virtual float GetScreenScale();
};

}  // namespace brisvane
