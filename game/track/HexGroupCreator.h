#pragma once
// Lays out a field of hex blocks, rows of `xCount` centred on the creator, whose health rises row
// by row along a curve, and colours each by its health.
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "game/common/IntPair.h"
#include "game/common/IInittable.h"

namespace quiver {

class HexGroupCreator : public engine::Behaviour, public IInittable {
 public:
  std::string hexTemplate;  // carries a SpawnableHex
  IntPair countInterval{1, 1};
  int xCount = 1;
  IntPair zCounts{1, 1};
  float xStep = 1.f;
  float zStep = 1.f;
  engine::Vector2 sameZCountDeviationRange{1.f, 1.f};
  engine::Gradient colorSpectrum;
  engine::AnimationCurve zCountCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  bool didInit = false;

  void Init() override;
  // The colour of a health, by its share of the top of countInterval (in floating point).
  engine::Color GetColorFromCount(int count) const;

 protected:
  void Start() override { Init(); }
};

}  // namespace quiver
