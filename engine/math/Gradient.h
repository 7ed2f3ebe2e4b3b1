#pragma once
// A colour gradient over t in [0, 1]: colour keys and alpha keys evaluated separately.
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
  Color color;  // alpha is ignored; alpha comes from the alpha keys
  float time = 0.0f;

  constexpr GradientColorKey() = default;
  constexpr GradientColorKey(Color color_, float time_) : color(color_), time(time_) {}
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;

  constexpr GradientAlphaKey() = default;
  constexpr GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}
};

enum class GradientMode {
  Blend = 0,  // linear blend between neighbouring keys
  Fixed = 1,  // the colour of the first key at or after t (no blending)
};

class Gradient {
 public:
  // White and opaque: white at 0 and 1, alpha 1 at 0 and 1.
  Gradient();

  // t is clamped to [0, 1]. Before the first key the first key's value holds, after the last the
  // last's. With no keys of a kind: white / alpha 1.
  Color Evaluate(float time) const;

  // Keys are sorted by time; times are clamped to [0, 1].
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
  void SetColorKeys(std::vector<GradientColorKey> keys);
  void SetAlphaKeys(std::vector<GradientAlphaKey> keys);

  GradientMode mode = GradientMode::Blend;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
