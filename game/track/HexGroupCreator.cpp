/*
 * Init draws a row count, instantiates the hexes row by row as children, and gives each
 * SpawnableHex its group and then its health. The didInit latch lets Init be called early from
 * outside, since Start calls it again. GetColorFromCount maps a health onto the gradient by its
 * share of countInterval.y.
 */
#include "game/track/HexGroupCreator.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/track/SpawnableHex.h"

namespace quiver {

void HexGroupCreator::Init() {
  if (didInit) return;
  didInit = true;
  // The pair may be in either order, and the added 1 makes the larger count reachable: (5, 3)
  // draws 3, 4 or 5.
  const int rows = zCounts.x == zCounts.y ? zCounts.x : engine::Random::Range(std::min(zCounts.x, zCounts.y),
                                                                              std::max(zCounts.x, zCounts.y) + 1);
  if (rows <= 0 || hexTemplate.empty()) return;
  const engine::Vector3 origin = transform()->position();
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < xCount; ++j) {
      // Centres the row on the creator: four columns give -1.5, -0.5, 0.5 and 1.5 steps.
      const float u = xCount == 1 ? 0.f : -static_cast<float>(xCount - 1) / 2.f + static_cast<float>(j);
      engine::GameObject* hex = engine::Templates::Instantiate(
          hexTemplate, origin + engine::Vector3(u * xStep, 0.f, static_cast<float>(i) * zStep), transform()->rotation(), transform());
      if (!hex) return;
      int health = countInterval.y;
      // A single row or an interval of one value keeps countInterval.y without any deviation.
      if (rows > 1 && countInterval.x != countInterval.y) {
        const float t = std::clamp(static_cast<float>(i) / static_cast<float>(rows - 1), 0.f, 1.f);
        const float c = std::clamp(zCountCurve.Evaluate(t), 0.f, 1.f);
        const float base = static_cast<float>(countInterval.x) + static_cast<float>(countInterval.y - countInterval.x) * c;
        const float factor = engine::Random::Range(sameZCountDeviationRange.x, sameZCountDeviationRange.y);
        // For an interval of 10 to 50, row 2 of 5 on a linear curve has a base of 30, and a factor
        // of 1.1 makes it 33. Each hex draws its own factor, so neighbours in a row can differ.
        health = static_cast<int>(std::nearbyint(base * factor));
      }
      if (SpawnableHex* spawnable = hex->GetComponent<SpawnableHex>()) {
        spawnable->SetHexGroup(this);
        spawnable->SetHealth(health);
      }
    }
}

engine::Color HexGroupCreator::GetColorFromCount(int count) const {
  const float top = static_cast<float>(countInterval.y);
  const float t = top > 0.f ? std::clamp(static_cast<float>(count) / top, 0.f, 1.f) : 1.f;
  return colorSpectrum.Evaluate(t);
}

}  // namespace quiver
