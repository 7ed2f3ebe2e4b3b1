/*
 * Builds a crowd over many frames and maps an enemy's count to its colour. Init starts the routine
 * once; Generate places the enemies row by row, gives each a count, a scale range and a colour
 * deviation, and lists it in the group. The group subscribes, spawns its collectibles and stops
 * waiting for the runner only after the last row, so those steps find the list filled. A missing
 * template skips the rows but still runs these closing steps.
 */
#include "game/enemies/EnemyGroupLevelEnd.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyBase.h"

using namespace engine;

namespace quiver {

void EnemyGroupLevelEnd::Init() {
  if (didInit) return;
  didInit = true;
  StartRoutine(Generate(), "CrowdGeneration");
}

Routine EnemyGroupLevelEnd::Generate() {
  int rows = zCounts.x;
  // The + 1 lets the larger bound be drawn too: (2, 4) gives 2, 3 or 4 rows.
  if (zCounts.x != zCounts.y) rows = Random::Range(zCounts.x, zCounts.y + 1);
  if (!Templates::Has(enemyTemplate))
    Log::Warning("Crowd template \"" + enemyTemplate + "\" is missing; the crowd has only its placed enemies");
  for (int r = 0; Templates::Has(enemyTemplate) && r < rows; ++r) {
    for (int c = 0; c < xCount; ++c) {
      // Centres the columns on the group: 4 columns give -1.5, -0.5, 0.5 and 1.5, and 3 give -1, 0
      // and 1.
      const float o = xCount < 2 ? 0.f : static_cast<float>(c) - static_cast<float>(xCount - 1) / 2.f;
      const Vector3 at = transform()->position() + Vector3(o * xStep, 0.f, zStep * static_cast<float>(r));
      GameObject* made = Templates::Instantiate(enemyTemplate, at, transform()->rotation(), transform());
      EnemyBase* enemy = made ? made->GetComponent<EnemyBase>() : nullptr;
      if (!enemy) {
        Log::Warning("Crowd template \"" + enemyTemplate + "\" carries no enemy");
        if (made) Object::Destroy(made);
        co_await WaitForEndOfFrame{};
        continue;
      }
      int32_t n = 0;
      // A single row has no fraction to run along, as R - 1 would be 0, so it takes the last row's
      // count.
      if (rows < 2) {
        n = countInterval.y;
      } else if (countInterval.x == countInterval.y) {
        n = countInterval.x;
      } else {
        // The row fraction r / (R - 1); written without zStep so that a spacing of 0 stays defined.
        const float p = Mathf::Clamp01(static_cast<float>(r) / static_cast<float>(rows - 1));
        const float g = Mathf::Clamp01(zCountCurve.Evaluate(p));
        const float v = Random::Range(sameZCountDeviationRange.x, sameZCountDeviationRange.y);
        // The deviation scales the whole count: interval (10, 50), g = 0.5 and v = 1.1 give 1.1 *
        // 30 = 33. The result is not clamped, so it can leave the interval.
        const float raw =
            v * (static_cast<float>(countInterval.x) + g * static_cast<float>(countInterval.y - countInterval.x));
        n = static_cast<int32_t>(std::nearbyint(raw));  // halves to the even neighbour
      }
      enemy->SetEnemyGroup(this);
      // Where n stands in the interval, so 33 in (10, 50) gives 23 / 40 = 0.575. It passes 1 when
      // n exceeds the interval, and equal ends would divide by zero.
      const float f = countInterval.x == countInterval.y
                          ? 1.f
                          : static_cast<float>(n - countInterval.x) / static_cast<float>(countInterval.y - countInterval.x);
      const float startScaleValue = scaleMlpSpectrum.x + f * (scaleMlpSpectrum.y - scaleMlpSpectrum.x) +
                                    Random::Range(scaleDeviationRangeInSameCount.x, scaleDeviationRangeInSameCount.y);
      const float endScaleValue = minScaleInterval.x + f * (minScaleInterval.y - minScaleInterval.x);
      enemy->SetColorDeviationAmount(Random::Range(colorDeviationRange.x, colorDeviationRange.y));
      enemy->SetStartEndScale(startScaleValue, endScaleValue);
      enemy->SetCount(n);
      enemies.emplace_back(enemy);
      co_await WaitForEndOfFrame{};
    }
    co_await NextFrame{};
  }
  Subscribe(true);
  co_await WaitForEndOfFrame{};
  SpawnCollectibles();
  waitingForRunner = false;
}

Color EnemyGroupLevelEnd::GetColorFromCount(int32_t wantedCount, float deviationAmount) const {
  // A last count of 0 would divide by zero; such a crowd takes the gradient's end.
  const float a = countInterval.y != 0 ? static_cast<float>(wantedCount) / static_cast<float>(countInterval.y) : 1.f;
  const Color base = colorSpectrum.Evaluate(Mathf::Clamp01(a));
  float deviation = deviationAmount;
  // Shrinks the deviation with the count: 0.4 at a quarter of the last count becomes 0.4 - 0.4 *
  // 0.75 = 0.1.
  if (reduceColorDeviationAsDie) deviation = deviationAmount - deviationAmount * Mathf::Clamp01(1.f - a);
  return Color::Lerp(base, colorTrend4deviation, Mathf::Clamp01(deviation));
}

}  // namespace quiver
