/*
 * Checks the easing curves as pure functions of ease, elapsed time and duration, with no engine or
 * tween involved. A table pins every listed curve at three points, and further tests cover
 * clamping, a zero duration and the optional overshoot argument.
 */
#include <gtest/gtest.h>

#include "engine/tween/EaseFunctions.h"

using namespace engine;

namespace {

// `atMiddle` may lie outside 0..1, since the back and elastic curves overshoot: InBack gives
// -0.0877 at half time and OutBack 1.0877. `atEnd` is 0 for the flash eases, which return to the
// start.
struct EaseCase {
  Ease ease;
  const char* name;
  float atStart, atMiddle, atEnd;
};

// Values at 0, 0.5 and 1 of a one-second ease with the default overshoot (1.70158) and period.
const EaseCase kEases[] = {
    {Ease::Unset, "Unset (OutQuad)", 0.f, 0.75f, 1.f},
    {Ease::Linear, "Linear", 0.f, 0.5f, 1.f},
    {Ease::InSine, "InSine", 0.f, 0.29289322f, 1.f},
    {Ease::OutSine, "OutSine", 0.f, 0.70710678f, 1.f},
    {Ease::InOutSine, "InOutSine", 0.f, 0.5f, 1.f},
    {Ease::InQuad, "InQuad", 0.f, 0.25f, 1.f},
    {Ease::OutQuad, "OutQuad", 0.f, 0.75f, 1.f},
    {Ease::InOutQuad, "InOutQuad", 0.f, 0.5f, 1.f},
    {Ease::InCubic, "InCubic", 0.f, 0.125f, 1.f},
    {Ease::OutCubic, "OutCubic", 0.f, 0.875f, 1.f},
    {Ease::InOutCubic, "InOutCubic", 0.f, 0.5f, 1.f},
    {Ease::InQuart, "InQuart", 0.f, 0.0625f, 1.f},
    {Ease::OutQuart, "OutQuart", 0.f, 0.9375f, 1.f},
    {Ease::InOutQuart, "InOutQuart", 0.f, 0.5f, 1.f},
    {Ease::InQuint, "InQuint", 0.f, 0.03125f, 1.f},
    {Ease::OutQuint, "OutQuint", 0.f, 0.96875f, 1.f},
    {Ease::InOutQuint, "InOutQuint", 0.f, 0.5f, 1.f},
    {Ease::InExpo, "InExpo", 0.f, 0.03125f, 1.f},
    {Ease::OutExpo, "OutExpo", 0.f, 0.96875f, 1.f},
    {Ease::InOutExpo, "InOutExpo", 0.f, 0.5f, 1.f},
    {Ease::InCirc, "InCirc", 0.f, 0.13397460f, 1.f},
    {Ease::OutCirc, "OutCirc", 0.f, 0.86602540f, 1.f},
    {Ease::InOutCirc, "InOutCirc", 0.f, 0.5f, 1.f},
    {Ease::InElastic, "InElastic", 0.f, -0.05288374f, 1.f},
    {Ease::OutElastic, "OutElastic", 0.f, 0.97836626f, 1.f},
    {Ease::InOutElastic, "InOutElastic", 0.f, 0.5f, 1.f},
    {Ease::InBack, "InBack", 0.f, -0.08769750f, 1.f},
    {Ease::OutBack, "OutBack", 0.f, 1.08769750f, 1.f},
    {Ease::InOutBack, "InOutBack", 0.f, 0.5f, 1.f},
    {Ease::InBounce, "InBounce", 0.f, 0.234375f, 1.f},
    {Ease::OutBounce, "OutBounce", 0.f, 0.765625f, 1.f},
    {Ease::InOutBounce, "InOutBounce", 0.f, 0.5f, 1.f},
    // The default overshoot rounds to two flashes: out to the end and back.
    {Ease::Flash, "Flash", 0.f, 1.f, 0.f},
    {Ease::InFlash, "InFlash", 0.f, 1.f, 0.f},
    {Ease::OutFlash, "OutFlash", 0.f, 1.f, 0.f},
    {Ease::InOutFlash, "InOutFlash", 0.f, 1.f, 0.f},
};

TEST(EaseFunctionsTest, EveryEaseAtStartMiddleAndEnd) {
  for (const auto& c : kEases) {
    // Names the row in any failure; the EXPECT checks let the loop go on, so one run reports every
    // wrong curve.
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(EaseFunctions::Evaluate(c.ease, 0.f, 1.f), c.atStart, 1e-5f);
    // With a duration of 1 the time is also the fraction: OutQuad gives 1 - 0.5 * 0.5 = 0.75,
    // InExpo 2^-5 = 0.03125.
    EXPECT_NEAR(EaseFunctions::Evaluate(c.ease, 0.5f, 1.f), c.atMiddle, 1e-5f);
    EXPECT_NEAR(EaseFunctions::Evaluate(c.ease, 1.f, 1.f), c.atEnd, 1e-5f);
  }
}

TEST(EaseFunctionsTest, TimeIsMeasuredAgainstTheDurationAndClamped) {
  // 1 s of 2 s is the fraction 0.5, and 0.5 squared is 0.25; times outside 0..2 are held at the
  // nearer end.
  EXPECT_FLOAT_EQ(EaseFunctions::Evaluate(Ease::InQuad, 1.f, 2.f), 0.25f);
  EXPECT_FLOAT_EQ(EaseFunctions::Evaluate(Ease::InQuad, 5.f, 2.f), 1.f) << "past the end holds the end";
  EXPECT_FLOAT_EQ(EaseFunctions::Evaluate(Ease::InQuad, -1.f, 2.f), 0.f);
  // With a zero duration there is no fraction to divide out, so the result is the end value even
  // at time 0.
  EXPECT_FLOAT_EQ(EaseFunctions::Evaluate(Ease::OutCubic, 0.f, 0.f), 1.f) << "no duration: the end at once";
  // The elastic shape keeps its form over any duration (its default period follows the duration).
  EXPECT_NEAR(EaseFunctions::Evaluate(Ease::OutElastic, 1.5f, 3.f), 0.97836626f, 1e-5f);
}

// The fourth argument means different things by ease: the size of the overshoot for the back
// curves, the number of flashes for the flash curves.
TEST(EaseFunctionsTest, OvershootAndFlashCountAreHonoured) {
  // InBack is t * t * ((s + 1) * t - s); with s = 0 only t cubed is left, and 0.5 cubed is 0.125.
  EXPECT_FLOAT_EQ(EaseFunctions::Evaluate(Ease::InBack, 0.5f, 1.f, 0.f), 0.125f) << "no overshoot is InCubic";
  EXPECT_FLOAT_EQ(EaseFunctions::Evaluate(Ease::Flash, 1.f, 1.f, 3.f), 1.f) << "an odd flash count ends on the end";
  // Three flashes run out, back and out again. Half time is 0.5 * 3 = 1.5 flashes, which is midway
  // through the way back.
  EXPECT_FLOAT_EQ(EaseFunctions::Evaluate(Ease::Flash, 0.5f, 1.f, 3.f), 0.5f) << "halfway back in the 2nd flash";
}

}  // namespace
