#pragma once
// The kind of a level: a matrix level (Normal) or one of the scheduled pattern kinds.
namespace quiver {

enum class LevelPatternType {
  Normal = 0,
  Boss = 1,
  RewardRoom = 2,
  Saber = 3,
  Saber_2 = 4,
};

}  // namespace quiver
