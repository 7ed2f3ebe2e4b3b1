/*
 * Checks how a gradient picks a colour for a time, with colour and alpha taken from separate key
 * lists. Blend mixes neighbouring keys and Fixed steps between them.
 */
#include <gtest/gtest.h>

#include "engine/math/Gradient.h"

using engine::Color;
using engine::Gradient;
using engine::GradientAlphaKey;
using engine::GradientColorKey;
using engine::GradientMode;

TEST(Gradient, BlendInterpolatesColourAndAlphaSeparately) {
  Gradient g;
  // The colour keys are given in reverse time order, so they have to be sorted before use.
  g.SetKeys({{Color::blue(), 1.0f}, {Color::red(), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  struct Case {
    float t;
    Color expected;
  } cases[] = {{0.25f, {0.75f, 0, 0.25f, 0.75f}}, {0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}, {-2, {1, 0, 0, 1}},
               {7, {0, 0, 1, 0}}};
  for (const Case& c : cases) EXPECT_EQ(g.Evaluate(c.t), c.expected) << c.t << " gave " << g.Evaluate(c.t);
  // Before the first key and after the last, the end keys hold.
  g.SetKeys({{Color::green(), 0.2f}, {Color::black(), 0.8f}}, {{0.5f, 0.5f}});
  EXPECT_EQ(g.Evaluate(0.1f), Color(0, 1, 0, 0.5f));
  EXPECT_EQ(g.Evaluate(0.9f), Color(0, 0, 0, 0.5f));
  // Halfway between 0.2 and 0.8, so green drops to half.
  EXPECT_EQ(g.Evaluate(0.5f), Color(0, 0.5f, 0, 0.5f));
}

TEST(Gradient, FixedTakesTheKeyAtOrAfterT) {
  Gradient g;
  g.mode = GradientMode::Fixed;
  g.SetKeys({{Color::red(), 0.0f}, {Color::green(), 0.5f}, {Color::blue(), 1.0f}}, {{1.0f, 0.0f}, {0.2f, 0.6f}});
  EXPECT_EQ(g.Evaluate(0.0f), Color(1, 0, 0, 1));
  // The next alpha key is at 0.6, so its 0.2 applies. Past 0.6 that last key holds.
  EXPECT_EQ(g.Evaluate(0.25f), Color(0, 1, 0, 0.2f));
  EXPECT_EQ(g.Evaluate(0.5f), Color(0, 1, 0, 0.2f));
  EXPECT_EQ(g.Evaluate(0.75f), Color(0, 0, 1, 0.2f));
}

TEST(Gradient, DefaultIsOpaqueWhiteAndEmptyKeysFallBack) {
  Gradient g;
  EXPECT_EQ(g.Evaluate(0.3f), Color::white());
  // Empty lists give opaque white instead of failing.
  g.SetKeys({}, {});
  EXPECT_EQ(g.Evaluate(0.3f), Color::white());
}
