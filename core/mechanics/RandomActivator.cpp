/*
 * Draws random indices until one hits a present entry, then switches that entry on and the other
 * present ones off.
 */
#include "core/mechanics/RandomActivator.h"

#include <algorithm>

#include "engine/math/Random.h"

using namespace engine;

namespace quiver {

void RandomActivator::Awake() {
  auto& list = randomizedChildObjects;
  // With only absent entries, the redraw loop below would never end.
  if (std::none_of(list.begin(), list.end(), [](const Ref<GameObject>& o) { return static_cast<bool>(o); })) return;
  const int count = static_cast<int>(list.size());
  int chosen = Random::Range(0, count);
  while (!list[static_cast<size_t>(chosen)]) chosen = Random::Range(0, count);
  for (int i = 0; i < count; ++i)
    if (list[static_cast<size_t>(i)]) list[static_cast<size_t>(i)]->SetActive(i == chosen);
}

}  // namespace quiver
