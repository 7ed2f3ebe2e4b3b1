#pragma once
// Bit operations on flag enumerations whose values are 32-bit signed integers.
#include <cstdint>
#include <type_traits>

namespace quiver {

class FlagsHelper {
 public:
  // True when the two share at least one bit: a flag of several bits answers true when any one of
  // them is set; a flag of 0 answers false.
  template <class T>
  static bool IsSet(T flags, T flag) {
    return (Bits(flags) & Bits(flag)) != 0;
  }
  template <class T>
  static void Set(T& flags, T flag) {
    flags = static_cast<T>(Bits(flags) | Bits(flag));
  }
  template <class T>
  static void Unset(T& flags, T flag) {
    flags = static_cast<T>(Bits(flags) & ~Bits(flag));
  }

 private:
  template <class T>
  static int32_t Bits(T value) {
    static_assert(std::is_enum_v<T>, "FlagsHelper works on enumerations");
    return static_cast<int32_t>(value);
  }
};

}  // namespace quiver
