/*
 * Measures along z only: with the player at z 10, a point at z 25 gives 15 and one at z 4 gives
 * -6.
 */
#include "game/flow/LevelScript.h"

#include <limits>

using namespace engine;

namespace quiver {

float LevelScript::ZDistanceToPlayer(Vector3 comparedPos, bool toLookTarget) const {
  const Transform* from = toLookTarget ? PlayerLookTarget.get() : Player.get();
  if (!from) return std::numeric_limits<float>::infinity();
  return comparedPos.z - from->position().z;
}

}  // namespace quiver
