#pragma once
// The effect pool's entries of every feature (hits, pickups, vanishes, gun changes...), read from
// content/effects/pools.json. Each entry's effect is a template of its own, registered here when no
// feature registered one under that name.
#include <vector>

#include "core/pools/ObjectPooler.h"

namespace quiver {

// The entries of content/effects/pools.json, their templates registered. Unknown types, repeated
// types and bad sizes are said (a warning) and skipped.
std::vector<ObjectPooler::PoolObject> EffectPoolEntries();

}  // namespace quiver
