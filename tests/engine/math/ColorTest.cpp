/*
 * Checks colour conversions between floats, bytes and hex text, along with arithmetic and HSV.
 * Float to byte conversion clamps and rounds, and the hex checks compare at byte precision, so
 * small float errors do not matter there.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/ColorUtility.h"

using engine::Color;
using engine::Color32;
using engine::ColorUtility;

TEST(Color32, FromColorClampsAndRoundsHalfToEven) {
  struct Case {
    float in;
    int out;
  } cases[] = {{0.0f, 0},   {1.0f, 255},   {1.5f, 255}, {-0.2f, 0}, {0.5f, 128},  // 127.5 -> 128 (even)
               {0.2f, 51},  {0.1f, 26},    {0.998f, 254}};                         // 25.5 -> 26, 254.49 -> 254
  for (const Case& c : cases) {
    // Color converts to Color32 implicitly, and the rounding under test happens in that
    // conversion.
    const Color32 b = Color(c.in, c.in, c.in, c.in);
    EXPECT_EQ(int(b.r), c.out) << c.in;
    EXPECT_EQ(int(b.a), c.out) << c.in;
  }
  // 2.5 / 255 * 255 rounds to 2, not 3.
  EXPECT_EQ(int(Color32(Color(2.5f / 255.0f, 0, 0, 0)).r), 2);
}

TEST(Color32, EveryByteSurvivesARoundTrip) {
  // All 256 values are tried, since a rounding slip could affect just a few of them.
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    const Color c = Color32(v, v, v, v);
    EXPECT_EQ(Color32(c), Color32(v, v, v, v)) << i;
  }
}

TEST(ColorUtility, ParsesHtmlHex) {
  struct Case {
    const char* text;
    Color32 expected;
  } cases[] = {
      {"#FF8000", {255, 128, 0, 255}}, {"#ff800080", {255, 128, 0, 128}}, {"#F80", {255, 136, 0, 255}},
      {"#F808", {255, 136, 0, 136}},   {"#000000", {0, 0, 0, 255}},
  };
  // Short forms double each digit, so 8 becomes hex 88 = 136. Without alpha digits the result is
  // opaque.
  for (const Case& c : cases) {
    Color out;
    ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, out)) << c.text;
    EXPECT_EQ(Color32(out), c.expected) << c.text;
  }
  // Rejected: no digits, no leading #, non-hex letters, five or seven digits, and spaces.
  for (const char* bad : {"", "#", "FF8000", "#GG0000", "#12345", "#1234567", "#FF8000 ", "# FF800"}) {
    // Distinctive starting values show that a failed parse leaves the output untouched.
    Color out(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_FALSE(ColorUtility::TryParseHtmlString(bad, out)) << bad;
    EXPECT_EQ(out, Color(0.1f, 0.2f, 0.3f, 0.4f)) << bad;
  }
  // 0.5 * 255 = 127.5, which rounds to 128, hex 80.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(1, 0.5f, 0, 0)), "FF800000");
  Color back;
  ASSERT_TRUE(ColorUtility::TryParseHtmlString("#" + ColorUtility::ToHtmlStringRGBA(Color(0.2f, 0.4f, 0.6f, 0.8f)), back));
  // For instance 0.2 * 255 = 51 = hex 33, and 0.8 * 255 = 204 = hex CC.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(back), "336699CC");
}

TEST(Color, ArithmeticLerpAndHsv) {
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
  EXPECT_EQ(Color::Lerp(Color::clear(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
  // Addition does not clamp: the two alphas of 1 add up to 2.
  EXPECT_EQ(Color::red() + Color::blue(), Color(1, 0, 1, 2));
  EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Color::HSVToRGB(0.0f, 1, 1), Color::red());
  EXPECT_EQ(Color::HSVToRGB(1.0f / 3.0f, 1, 1), Color::green());
  EXPECT_EQ(Color::HSVToRGB(0.5f, 1, 1), Color::cyan());
  // Hue wraps, so 1 is the same red as 0.
  EXPECT_EQ(Color::HSVToRGB(1.0f, 1, 1), Color::red());
  // With zero saturation the hue has no effect and the value becomes a grey.
  EXPECT_EQ(Color::HSVToRGB(0.3f, 0, 0.25f), Color(0.25f, 0.25f, 0.25f));
  float h, s, v;
  Color::RGBToHSV(Color(0.2f, 0.4f, 0.8f), h, s, v);
  EXPECT_EQ(Color::HSVToRGB(h, s, v), Color(0.2f, 0.4f, 0.8f));
}
