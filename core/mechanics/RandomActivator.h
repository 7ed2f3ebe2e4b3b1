#pragma once
// Shows one random alternative of a set when first active and hides the others.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class RandomActivator : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> randomizedChildObjects;

 protected:
  void Awake() override;
};

}  // namespace quiver
