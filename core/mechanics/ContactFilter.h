#pragma once
// The layer-and-tag filter of the contact relays.
#include <string>

namespace engine {
class GameObject;
}

namespace quiver {

// True when the object's layer is in `layerMask` and, when `tag` is not empty or white space,
// the object carries that tag. A missing object (a contact with something already destroyed)
// never passes.
bool ContactPasses(const engine::GameObject* other, int layerMask, const std::string& tag);

}  // namespace quiver
