/*
 * Turns the text name of a muscle group into its enum value by a linear search through a constant
 * table.
 */
#include "engine/puppet/MuscleGroup.h"

#include <array>
#include <utility>

namespace engine {

// The match is exact and case-sensitive: "Hips" is found, "hips" is not. On failure `group` keeps
// its old value, so a caller can preset a default. A new enumerator needs its own entry here and a
// larger array size, or its name will not parse.
bool ParseMuscleGroup(std::string_view text, MuscleGroup& group) {
  static constexpr std::array<std::pair<std::string_view, MuscleGroup>, 9> kNames{{{"Hips", MuscleGroup::Hips},
                                                                                   {"Spine", MuscleGroup::Spine},
                                                                                   {"Head", MuscleGroup::Head},
                                                                                   {"Arm", MuscleGroup::Arm},
                                                                                   {"Hand", MuscleGroup::Hand},
                                                                                   {"Leg", MuscleGroup::Leg},
                                                                                   {"Foot", MuscleGroup::Foot},
                                                                                   {"Tail", MuscleGroup::Tail},
                                                                                   {"Prop", MuscleGroup::Prop}}};
  for (const auto& [name, value] : kNames)
    if (name == text) {
      group = value;
      return true;
    }
  return false;
}

}  // namespace engine
