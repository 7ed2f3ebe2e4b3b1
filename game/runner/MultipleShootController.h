#pragma once
// Arrows per shot for every bow, and the fan's total spread by arrow count at no draw (start)
// and at full draw (end), in degrees.
#include <cstdint>

#include "core/base/Singleton.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"

namespace quiver {

class MultipleShootController : public Singleton<MultipleShootController> {
 public:
  int32_t currentArrowCount = 1;  // stored without a bound; a bow still loads at least one
  float doubleShootTotalAngleStart = 30.f, doubleShootTotalAngleEnd = 20.f;
  float tripleShootTotalAngleStart = 30.f, tripleShootTotalAngleEnd = 20.f;
  float quadShootTotalAngleStart = 30.f, quadShootTotalAngleEnd = 20.f;
  float pentaShootTotalAngleStart = 30.f, pentaShootTotalAngleEnd = 20.f;
  int32_t reachMaxAngleLerpCount = 12;  // from 6 arrows up to this count the spread widens
  engine::Vector2 otherStartAngleRange{30.f, 40.f};
  engine::Vector2 otherEndAngleRange{20.f, 30.f};
  engine::AnimationCurve angleLerpCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  float fpsAngleMultiplier = 0.3f;  // every spread is narrowed by it in the shooting phase

  int32_t GetArrowCount() const { return currentArrowCount; }
  // Stores the count and has every loaded bow re-count its fan at once.
  void SetArrowCount(int32_t to);
  void IncreaseArrowCount(int32_t amount) { SetArrowCount(currentArrowCount + amount); }
  void DecreaseArrowCount(int32_t amount) { SetArrowCount(currentArrowCount - amount); }
  float GetStartTotalAngle(int32_t wantedCount) const;
  float GetEndTotalAngle(int32_t wantedCount) const;
  float GetStartTotalAngle() const { return GetStartTotalAngle(currentArrowCount); }
  float GetEndTotalAngle() const { return GetEndTotalAngle(currentArrowCount); }

 private:
  float Spread(int32_t n, bool start) const;
};

}  // namespace quiver
