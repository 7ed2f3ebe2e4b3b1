/*
 * Copies this component's four spectrum and interval settings into one randomly drawn group; an
 * empty list, or a draw that lands on an unset entry, changes nothing.
 */
#include "game/track/SheildEnemyLineRandomShrinker.h"

#include "core/base/ListExtensions.h"

namespace quiver {

void SheildEnemyLineRandomShrinker::Awake() {
  if (enemyGroups.empty()) return;
  EnemyGroupLevelEnd* group = ListExtensions::GetSingleRandomElement(enemyGroups).get();
  if (!group) return;
  group->colorSpectrum = colorSpectrum;
  group->scaleMlpSpectrum = scaleMlpSpectrum;
  group->minScaleInterval = minScaleInterval;
  group->countInterval = countInterval;
}

}  // namespace quiver
