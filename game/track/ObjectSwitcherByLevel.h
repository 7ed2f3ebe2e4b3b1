#pragma once
// Pairs of objects switched one by one as a station progresses: pair i hides its first object
// and shows its second.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class ObjectSwitcherByLevel : public engine::Behaviour {
 public:
  struct ObjectPair {
    engine::Ref<engine::GameObject> firstObject;
    engine::Ref<engine::GameObject> secondObject;
  };
  std::vector<ObjectPair> objects2switch;

  // An index without a pair does nothing.
  void ReplacePair(int index) {
    if (index < 0 || index >= static_cast<int>(objects2switch.size())) return;
    const ObjectPair& pair = objects2switch[static_cast<size_t>(index)];
    if (pair.firstObject) pair.firstObject->SetActive(false);
    if (pair.secondObject) pair.secondObject->SetActive(true);
  }
};

}  // namespace quiver
