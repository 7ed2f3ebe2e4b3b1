/*
 * Checks that the desktop screen helper turns a safe area rectangle, measured from the bottom
 * left, into distances from the four screen edges, and derives its orientation from the screen's
 * shape.
 */
#include <gtest/gtest.h>

#include "clients/apputility/ScreenUtility.h"

namespace {

TEST(DesktopScreenUtility, InsetsFollowTheSafeAreaAgainstTheScreen) {
  clients::DesktopScreenUtility screen(1080, 1920);
  auto whole = screen.GetSafeAreaInsets();
  EXPECT_EQ(whole.top + whole.right + whole.bottom + whole.left, 0);
  screen.SetSafeArea({10.f, 40.f, 1050.f, 1800.f});  // x, y from bottom-left
  auto insets = screen.GetSafeAreaInsets();
  EXPECT_EQ(insets.left, 10);
  EXPECT_EQ(insets.bottom, 40);
  // The far edges are what remains of the screen: right is 1080 - 10 - 1050 = 20 and top is 1920 -
  // 40 - 1800 = 80.
  EXPECT_EQ(insets.right, 20);
  EXPECT_EQ(insets.top, 80);
  auto bars = screen.GetSystemBarsInsets();
  EXPECT_EQ(bars.top + bars.right + bars.bottom + bars.left, 0);
  EXPECT_FLOAT_EQ(screen.GetDensity(), 1.f);
  EXPECT_EQ(screen.PlatformOrientation(), 1);
  screen.SetScreen(1920, 1080);
  EXPECT_EQ(screen.PlatformOrientation(), 3);
}

}  // namespace
