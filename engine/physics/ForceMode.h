#pragma once

namespace engine {

// How Rigidbody::AddForce and friends read their vector.
//   Force          continuous, uses mass: spread over the next physics step (N)
//   Acceleration   continuous, ignores mass (m/s^2)
//   Impulse        instant, uses mass (N*s)
//   VelocityChange instant, ignores mass (m/s)
enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

}  // namespace engine
