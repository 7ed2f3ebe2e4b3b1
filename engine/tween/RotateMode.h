#pragma once

namespace engine {

// How a rotation tween reads its Euler end value:
//   Fast          - the shortest turn to the end rotation (never more than 180 degrees).
//   FastBeyond360 - the Euler angles themselves are interpolated, so (0, 720, 0) spins twice.
//   WorldAxisAdd  - the angles are added to the start rotation about the world axes.
//   LocalAxisAdd  - the angles are added to the start rotation about its own axes.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

}  // namespace engine
