#pragma once
// The 32 object layers and their names. Layer 0 is "Default"; a mask has bit n for layer n.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  LayerMask() = default;
  constexpr LayerMask(int mask) : value(mask) {}
  constexpr operator int() const { return value; }

  static int NameToLayer(std::string_view name);  // -1 when no layer has that name
  static std::string LayerToName(int layer);      // "" when unnamed or out of range
  static int GetMask(std::initializer_list<std::string_view> names);
  static void SetLayerName(int layer, std::string name);
  static constexpr int Everything() { return ~0; }
  static constexpr bool Contains(int mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

  int value = 0;
};

}  // namespace engine
