#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// The body part a muscle moves.
enum class MuscleGroup : int32_t { Hips = 0, Spine = 1, Head = 2, Arm = 3, Hand = 4, Leg = 5, Foot = 6, Tail = 7, Prop = 8 };

// "Hips", "Spine", ...; false for another text.
bool ParseMuscleGroup(std::string_view text, MuscleGroup& group);

}  // namespace engine
