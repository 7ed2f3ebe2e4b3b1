#pragma once
// Stands in for "com.customsdk.apputility.ScreenUtility" and for the screen the platform reports.
// The desktop default reports the engine's screen (engine::Screen: its size, safe area and density
// from its dpi over 160, as the app and tests set them) and no system bars; one made with a size,
// or given one, keeps it, at density 1.
#include <memory>

namespace clients {

// Pixels cut off at each edge; the native class answers an object with these four fields.
struct NativeInsets {
  int top = 0;
  int right = 0;
  int bottom = 0;
  int left = 0;
};

// A rectangle in pixels, origin bottom-left (as the platform's safe area).
struct ScreenRect {
  float x = 0.f;
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;
};

class ScreenUtility {
 public:
  virtual ~ScreenUtility() = default;
  virtual NativeInsets GetSafeAreaInsets() = 0;
  virtual NativeInsets GetSystemBarsInsets() = 0;
  virtual float GetDensity() = 0;

  // The platform's own view of the screen.
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;
  virtual ScreenRect SafeArea() = 0;
  // The platform orientation value (Portrait 1, LandscapeLeft 3, ...).
  virtual int PlatformOrientation() = 0;

  static ScreenUtility& Current();
  static void Use(std::shared_ptr<ScreenUtility> utility);
};

class DesktopScreenUtility final : public ScreenUtility {
 public:
  DesktopScreenUtility() = default;
  DesktopScreenUtility(int width, int height)
      : width_(width), height_(height), safeArea_{0.f, 0.f, float(width), float(height)}, fixed_(true) {}

  // The insets follow from the safe area against the screen.
  NativeInsets GetSafeAreaInsets() override;
  NativeInsets GetSystemBarsInsets() override { return {}; }
  float GetDensity() override;

  int ScreenWidth() override;
  int ScreenHeight() override;
  ScreenRect SafeArea() override;
  int PlatformOrientation() override { return ScreenWidth() < ScreenHeight() ? 1 : 3; }

  void SetScreen(int width, int height) {
    width_ = width;
    height_ = height;
    safeArea_ = {0.f, 0.f, float(width), float(height)};
    fixed_ = true;
  }
  void SetSafeArea(ScreenRect rect) {
    if (!fixed_) SetScreen(ScreenWidth(), ScreenHeight());
    safeArea_ = rect;
  }

 private:
  int width_ = 1080;
  int height_ = 1920;
  ScreenRect safeArea_{0.f, 0.f, 1080.f, 1920.f};
  bool fixed_ = false;  // else the engine's screen
};

}  // namespace clients
