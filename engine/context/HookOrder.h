#pragma once

namespace engine {

// Where a frame hook runs within its phase; lower runs first, equal orders in the order added.
enum class HookOrder : int {
  // Rigid bodies with interpolation take their pose for this frame before anything reads it.
  PhysicsInterpolation = -1000,
  // Sounds advance by the last frame's length before this frame's input can start new ones.
  Audio = -100,
  Default = 0,
};

}  // namespace engine
