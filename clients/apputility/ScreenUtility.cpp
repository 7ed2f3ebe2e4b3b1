#include "clients/apputility/ScreenUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/context/InstanceSlot.h"

namespace clients {
namespace {
std::shared_ptr<ScreenUtility>& Slot() {
  // The running engine's instance.
  return engine::InstanceSlot<ScreenUtility>::Require("ScreenUtility", [] { return std::make_shared<DesktopScreenUtility>(); });
}
int Px(float v) { return std::max(0, static_cast<int>(std::lround(v))); }
}  // namespace

ScreenUtility& ScreenUtility::Current() { return *Slot(); }

void ScreenUtility::Use(std::shared_ptr<ScreenUtility> utility) {
  Slot() = utility ? std::move(utility) : std::make_shared<DesktopScreenUtility>();
}

NativeInsets DesktopScreenUtility::GetSafeAreaInsets() {
  NativeInsets insets;
  insets.left = Px(safeArea_.x);
  insets.bottom = Px(safeArea_.y);
  insets.right = Px(float(width_) - (safeArea_.x + safeArea_.width));
  insets.top = Px(float(height_) - (safeArea_.y + safeArea_.height));
  return insets;
}

}  // namespace clients
