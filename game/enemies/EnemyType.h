#pragma once
// Kinds of enemy templates kept on the shared tuning.
#include <cstdint>

namespace quiver {

enum class EnemyType : int32_t { Normal = 0, Big = 1 };

}  // namespace quiver
