#pragma once
// Developer tool: finds pool entries of the effect pool and the arrow-visual pool whose template
// object is missing. Developer builds only; nothing in the game calls it.
#if QUIVER_DEVELOPER
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class ObjectPooler;
class BulletPoolTiers;

class PoolNullChecker : public engine::Behaviour {
 public:
  engine::Ref<BulletPoolTiers> bulletPooler;  // the arrow pool (ObjectPoolerBullet)
  engine::Ref<ObjectPooler> objectPooler;

  // An error line per entry without its template object (its position and type), then one line
  // saying whether any lacked one. Returns true when all had one.
  bool CheckNulls();
};

}  // namespace quiver
#endif
