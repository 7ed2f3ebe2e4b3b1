#pragma once
#include <cstdint>

namespace engine {

// Alive: muscles pinned and driven as weighted. Dead: pins off and muscles fading to limp.
// Unpinned: pins off, muscles driven (a puppet that lost its balance).
enum class PuppetState : int32_t { Alive = 0, Dead = 1, Unpinned = 2 };

// Active: bodies simulated and driven towards the target pose. Kinematic: bodies placed on the
// target pose every step. Disabled: bodies held still and their colliders off.
enum class PuppetMode : int32_t { Active = 0, Kinematic = 1, Disabled = 2 };

// Sever: the muscle leaves with its children still jointed to it. Explode: every joint of the
// muscles that leave breaks.
enum class MuscleDisconnectMode : int32_t { Sever = 0, Explode = 1 };

}  // namespace engine
