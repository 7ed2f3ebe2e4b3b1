#pragma once
// Beside a Button (added when the object has none): a click destroys the target object, when one
// is set and still alive.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace brisvane {

class DestroyButton final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;

 protected:
  void Awake() override;
};

}  // namespace brisvane
