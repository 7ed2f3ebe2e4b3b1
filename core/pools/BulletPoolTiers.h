#pragma once
// The tier table of the arrow pool: one entry per arrow tier, in tier order. The pool itself
// (ObjectPoolerBullet, game/runner) derives from it; the merge board and the pool checker, which
// sit below the run, read the tiers here.
#include <string>
#include <vector>

#include "core/base/Singleton.h"

namespace quiver {

class BulletPoolTiers : public Singleton<BulletPoolTiers> {
 public:
  // Entry i serves tier i (`Type` == i).
  struct PoolObject {
    int Type = 0;
    std::string Template;  // engine template of a visual; it carries a BulletMergeVisual
  };

  std::vector<PoolObject> Pools;
};

}  // namespace quiver
