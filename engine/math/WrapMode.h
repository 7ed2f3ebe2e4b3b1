#pragma once
// How a curve continues before its first key and after its last.
namespace engine {

enum class WrapMode {
  Default = 0,       // as Clamp
  Once = 1,          // hold the end value
  Clamp = 1,         // hold the end value
  Loop = 2,          // repeat the key range
  PingPong = 4,      // repeat the key range forwards then backwards
  ClampForever = 8,  // hold the end value
};

}  // namespace engine
