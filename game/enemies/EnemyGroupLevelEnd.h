#pragma once
// The level-end crowd: a group that generates rows and columns of enemies in front of the level
// end, one enemy per frame, whose counts grow from row to row along a curve with random
// deviations, and whose scales and colours follow from the counts.
#include <cstdint>
#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/time/Routine.h"
#include "game/enemies/EnemyGroup.h"
#include "game/common/IntPair.h"

namespace quiver {

class EnemyGroupLevelEnd : public EnemyGroup {
 public:
  std::string enemyTemplate;  // engine template carrying an EnemyBase subclass
  int32_t xCount = 1;         // columns per row
  IntPair zCounts{1, 1};      // least and most rows
  float xStep = 1.f, zStep = 1.f;
  IntPair countInterval{1, 1};  // count of the first and of the last row
  engine::AnimationCurve zCountCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::Vector2 sameZCountDeviationRange = engine::Vector2(1.f, 1.f);
  engine::Vector2 scaleMlpSpectrum = engine::Vector2(1.f, 1.f);
  engine::Vector2 minScaleInterval = engine::Vector2(0.6f, 0.6f);
  engine::Vector2 scaleDeviationRangeInSameCount;
  engine::Gradient colorSpectrum;
  engine::Vector2 colorDeviationRange;
  engine::Color colorTrend4deviation = engine::Color(0.f, 0.f, 0.f, 1.f);
  bool reduceColorDeviationAsDie = false;

  // Once: starts the generation routine.
  void Init() override;
  // The gradient at count / last count, blended towards colorTrend4deviation by the deviation.
  engine::Color GetColorFromCount(int32_t wantedCount, float deviationAmount) const;

 private:
  engine::Routine Generate();
};

}  // namespace quiver
