#pragma once
// A sprite on a canvas, tinted by its colour; with type Filled only `fillAmount` of it shows
// (health bars, charge bars).
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image final : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

  // The sprite's content name; empty shows a plain rectangle of the colour.
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  Type type() const { return type_; }
  void SetType(Type type) { type_ = type; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  // In [0, 1]: values outside are clamped; NaN (a ratio of 0 ÷ 0) is taken as 0 with a warning.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

 private:
  std::string sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.f;
  bool preserveAspect_ = false;
};

}  // namespace engine
