/*
 * Decides whether a contact counts, testing existence, then layer, then tag. A tag that is not
 * blank is compared untrimmed, so surrounding spaces matter.
 */
#include "core/mechanics/ContactFilter.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"

using namespace engine;

namespace quiver {

bool ContactPasses(const GameObject* other, int layerMask, const std::string& tag) {
  if (!other) return false;
  if (!LayerMask::Contains(layerMask, other->layer())) return false;
  const bool blank = std::all_of(tag.begin(), tag.end(), [](unsigned char c) { return std::isspace(c) != 0; });
  return blank || other->CompareTag(tag);
}

}  // namespace quiver
