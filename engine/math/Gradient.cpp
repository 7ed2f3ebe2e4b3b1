/*
 * Evaluates a gradient by sampling two independent key lists, one for colour and one for alpha,
 * with the same routine and the same mode. The setters clamp and sort the keys, and Sample depends
 * on that order for its binary search.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Value of sorted keys at t: before the first / after the last hold; Blend lerps between the keys
// around t, Fixed takes the first key at or after t.
template <typename Key, typename Value, typename Get, typename Mix>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get, Mix mix) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  // The two returns above leave t strictly between the first and last times, so right is neither
  // begin nor end and right - 1 is valid.
  const auto right = std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float v) { return k.time < v; });
  if (mode == GradientMode::Fixed || right->time == t) return get(*right);
  const Key& k0 = *(right - 1);
  const Key& k1 = *right;
  // k0.time is below t and k1.time above it, so the divisor is positive. Keys at 0.2 and 0.6 with
  // t = 0.3 give a factor of 0.25; Fixed would have returned the key at 0.6.
  return mix(get(k0), get(k1), (t - k0.time) / (k1.time - k0.time));
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color::white(), 0.0f}, {Color::white(), 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

Color Gradient::Evaluate(float time) const {
  // NaN is the only value unequal to itself; it is read as time 0.
  const float t = time == time ? Mathf::Clamp01(time) : 0.0f;
  Color c = Sample(
      colorKeys_, t, mode, Color::white(), [](const GradientColorKey& k) { return k.color; },
      [](Color a, Color b, float f) { return Color::LerpUnclamped(a, b, f); });
  // Replaces the alpha that came with the colour keys.
  c.a = Sample(
      alphaKeys_, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
      [](float a, float b, float f) { return Mathf::LerpUnclamped(a, b, f); });
  return c;
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> keys) {
  for (auto& k : keys) k.time = k.time == k.time ? Mathf::Clamp01(k.time) : 0.0f;
  // Stable, so keys sharing a time stay in the caller's order. That order matters: blending
  // towards the shared time uses the first of them and blending away from it uses the last, which
  // makes a hard step.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  colorKeys_ = std::move(keys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> keys) {
  for (auto& k : keys) k.time = k.time == k.time ? Mathf::Clamp01(k.time) : 0.0f;
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  alphaKeys_ = std::move(keys);
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  SetColorKeys(std::move(colorKeys));
  SetAlphaKeys(std::move(alphaKeys));
}

}  // namespace engine
