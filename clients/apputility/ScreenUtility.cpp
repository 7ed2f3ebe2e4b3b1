/*
 * Reports screen size, safe area, insets and density, either live from the engine's screen or from
 * fixed values once a size has been given. Insets are computed from the size and safe area, so
 * both modes share that arithmetic.
 */
#include "clients/apputility/ScreenUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/context/InstanceSlot.h"
#include "engine/render/Screen.h"

namespace clients {
namespace {
std::shared_ptr<ScreenUtility>& Slot() {
  // The running engine's instance.
  return engine::InstanceSlot<ScreenUtility>::Require("ScreenUtility", [] { return std::make_shared<DesktopScreenUtility>(); });
}
// Rounds to the nearest pixel and clamps at 0, so a safe area reaching past the screen edge gives
// no negative inset.
int Px(float v) { return std::max(0, static_cast<int>(std::lround(v))); }
}  // namespace

ScreenUtility& ScreenUtility::Current() { return *Slot(); }

void ScreenUtility::Use(std::shared_ptr<ScreenUtility> utility) {
  Slot() = utility ? std::move(utility) : std::make_shared<DesktopScreenUtility>();
}

// 320 dpi gives 2.0.
float DesktopScreenUtility::GetDensity() { return fixed_ ? 1.f : engine::Screen::dpi() / 160.f; }

int DesktopScreenUtility::ScreenWidth() { return fixed_ ? width_ : engine::Screen::width(); }
int DesktopScreenUtility::ScreenHeight() { return fixed_ ? height_ : engine::Screen::height(); }

ScreenRect DesktopScreenUtility::SafeArea() {
  if (fixed_) return safeArea_;
  const engine::Rect area = engine::Screen::safeArea();
  return {area.x, area.y, area.width, area.height};
}

NativeInsets DesktopScreenUtility::GetSafeAreaInsets() {
  const ScreenRect area = SafeArea();
  NativeInsets insets;
  insets.left = Px(area.x);
  insets.bottom = Px(area.y);
  // With the origin at the bottom, height 1920, y 60 and area height 1760 give bottom 60 and top
  // 100.
  insets.right = Px(float(ScreenWidth()) - (area.x + area.width));
  insets.top = Px(float(ScreenHeight()) - (area.y + area.height));
  return insets;
}

}  // namespace clients
