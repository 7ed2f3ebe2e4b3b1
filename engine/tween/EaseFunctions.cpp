/*
 * Turns elapsed time into eased progress with closed-form curves. Evaluate reduces time and
 * duration to a fraction t in [0, 1] and picks the formula by ease; bounce, elastic and flash
 * shapes lean on the helpers above it. No state is kept, so the same arguments give the same
 * result in any call order. One parameter serves as overshoot, amplitude or flash count, depending
 * on the ease.
 */
#include "engine/tween/EaseFunctions.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr float kPi = Mathf::PI;
constexpr float kTwoPi = Mathf::PI * 2.0f;
constexpr float kHalfPi = Mathf::PI * 0.5f;

// Four parabolas that meet at height 1. 7.5625 is 2.75 squared, so the first arc reaches 1 at t =
// 1/2.75. Each later arc is centred by its subtraction and lifted so both its ends touch 1: the
// second has half-width 0.5/2.75, giving 0.25 + 0.75 = 1. Changing one constant alone opens a jump
// between arcs.
float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// Amplitude below 1 cannot reach the end value; it is raised to 1 and the phase shift follows.
float ElasticShift(float& amplitude, float period) {
  // The amplitude is a reference, so the caller's formula also uses the raised value. It also
  // keeps asin's argument within its domain.
  if (amplitude < 1.0f) {
    amplitude = 1.0f;
    return period / 4.0f;
  }
  // This shift makes a * sin(-shift * 2pi / period) equal -1, which pins the elastic curves to
  // their end values. An amplitude of 1 gives period / 4, matching the branch above.
  return period / kTwoPi * std::asin(1.0f / amplitude);
}

// One flash: the value runs to the end and back `flashes` times, each step shaped by `ease`.
float FlashShape(Ease ease, float t, float overshoot) {
  // Counts one-way runs, so an even number finishes back at 0. The default overshoot 1.70158
  // rounds to 2: at t = 1, s = 2, step = 2 and f = 1, and the falling run returns 0.
  const float flashes = std::fmax(1.0f, std::nearbyint(overshoot));
  const float s = t * flashes;
  // ceil assigns an exact boundary to the run that ends there. At s = 0 it would give step 0 and f
  // = 1, so the step is raised to 1.
  const float step = std::fmax(1.0f, std::ceil(s));
  const float f = s - (step - 1.0f);
  float shaped = f;
  switch (ease) {
    case Ease::InFlash: shaped = f * f; break;
    case Ease::OutFlash: shaped = 1.0f - (1.0f - f) * (1.0f - f); break;
    case Ease::InOutFlash: shaped = f < 0.5f ? 2.0f * f * f : 1.0f - 2.0f * (1.0f - f) * (1.0f - f); break;
    default: break;
  }
  const bool rising = static_cast<int>(step) % 2 == 1;
  return rising ? shaped : 1.0f - shaped;
}

}  // namespace

float EaseFunctions::Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude, float period) {
  // The negated test also catches a NaN duration. Setting both values to 1 makes t exactly 1.
  if (!(duration > 0.0f)) time = duration = 1.0f;
  // The clamp keeps t in [0, 1], which the square roots of the Circ eases need.
  time = Mathf::Clamp(time, 0.0f, duration);
  float t = time / duration;
  const float s = overshootOrAmplitude;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::Unset:
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t;
      t -= 1.0f;
      // The second half restarts t at 0 and runs from 0.5 to 1, joining the first half at 0.5.
      return -0.5f * (t * (t - 2.0f) - 1.0f);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: t -= 1.0f; return t * t * t + 1.0f;
    case Ease::InOutCubic:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t;
      t -= 2.0f;
      return 0.5f * (t * t * t + 2.0f);
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: t -= 1.0f; return -(t * t * t * t - 1.0f);
    case Ease::InOutQuart:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t * t;
      t -= 2.0f;
      return -0.5f * (t * t * t * t - 2.0f);
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: t -= 1.0f; return t * t * t * t * t + 1.0f;
    case Ease::InOutQuint:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t * t * t;
      t -= 2.0f;
      return 0.5f * (t * t * t * t * t + 2.0f);
    // The power is still 2^-10, about 0.001, at t = 0, so the exact start is returned explicitly.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
      return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
    case Ease::InCirc: return -(std::sqrt(1.0f - t * t) - 1.0f);
    case Ease::OutCirc: t -= 1.0f; return std::sqrt(1.0f - t * t);
    case Ease::InOutCirc:
      t *= 2.0f;
      if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
      t -= 2.0f;
      return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
    case Ease::InElastic: {
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      float p = period == 0.0f ? duration * 0.3f : period;
      float a = s;
      const float shift = ElasticShift(a, p);
      t -= 1.0f;
      // The sine works in seconds because the period does. At t = 1 the envelope is 1 and the sine
      // is -1/a, so the curve meets 1 without a jump.
      return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t * duration - shift) * kTwoPi / p));
    }
    case Ease::OutElastic: {
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      float p = period == 0.0f ? duration * 0.3f : period;
      float a = s;
      const float shift = ElasticShift(a, p);
      return a * std::pow(2.0f, -10.0f * t) * std::sin((t * duration - shift) * kTwoPi / p) + 1.0f;
    }
    case Ease::InOutElastic: {
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      float p = period == 0.0f ? duration * (0.3f * 1.5f) : period;
      float a = s;
      const float shift = ElasticShift(a, p);
      // Maps t to [-1, 1) with the midpoint at 0, where both branches give 0.5.
      t = t * 2.0f - 1.0f;
      if (t < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t * duration - shift) * kTwoPi / p));
      return a * std::pow(2.0f, -10.0f * t) * std::sin((t * duration - shift) * kTwoPi / p) * 0.5f + 1.0f;
    }
    case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: t -= 1.0f; return t * t * ((s + 1.0f) * t + s) + 1.0f;
    case Ease::InOutBack: {
      // Each half is drawn at half height, so the overshoot is enlarged to compensate: with the
      // default 1.70158 the dip stays about 0.1, as in InBack.
      const float s2 = s * 1.525f;
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * (t * t * ((s2 + 1.0f) * t - s2));
      t -= 2.0f;
      return 0.5f * (t * t * ((s2 + 1.0f) * t + s2) + 2.0f);
    }
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? InBounce(t * 2.0f) * 0.5f : OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash: return FlashShape(ease, t, s);
  }
  // Reached only by an ease value without a case, which then runs linearly.
  return t;
}

}  // namespace engine
