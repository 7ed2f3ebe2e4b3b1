/*
 * Detaches the active transforms below this object, moves it to their mean position and attaches
 * them again.
 */
#include "core/mechanics/RealignCenterAccordingToChildren.h"

#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace quiver {

void RealignCenterAccordingToChildren::Realign() {
  std::vector<Transform*> below;
  for (Transform* t : GetComponentsInChildren<Transform>(false))
    if (t != transform()) below.push_back(t);
  if (below.empty()) {
    Log::Info("RealignCenterAccordingToChildren: no active transform below '" + name() + "'; nothing to do");
    return;
  }
  Vector3 sum;
  for (Transform* t : below) {
    // Detached before the move, so that moving this object does not drag them along.
    t->SetParent(nullptr, true);
    sum = sum + t->position();
  }
  // Children at x = 0, 3 and 9 put this object at x = 4.
  transform()->SetPosition(sum / static_cast<float>(below.size()));
  for (Transform* t : below) t->SetParent(transform(), true);
}

}  // namespace quiver
