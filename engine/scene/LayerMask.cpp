/*
 * Keeps one process-wide table of 32 layer names, where an entry's index is the layer number and
 * an empty entry means unnamed. Lookups read the table afresh, so a rename shows in the next
 * lookup but not in masks already built from the old name.
 */
#include "engine/scene/LayerMask.h"

#include <array>

#include "engine/log/Log.h"

namespace engine {
namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  for (int i = 0; i < 32; ++i)
    if (!Names()[static_cast<size_t>(i)].empty() && Names()[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) {
    // An unknown name gives -1 and is skipped, since shifting by a negative count is undefined.
    // "Water" and "UI" give 1 << 4 | 1 << 5 = 48.
    const int layer = NameToLayer(name);
    if (layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= 32) {
    Log::Error("LayerMask: layer " + std::to_string(layer) + " is out of range 0..31");
    return;
  }
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace engine
