#pragma once

namespace engine {

// Freedom of one joint axis: held at zero, kept within its limit, or free.
enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };

}  // namespace engine
