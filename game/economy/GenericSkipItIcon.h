#pragma once
// The token look's icon and its count ("3x").
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace quiver {

class GenericSkipItIcon : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> iconObject;
  engine::Ref<engine::Text> skipItCountText;

  void SetCountText(int count);
  void BumpIcon();

 protected:
  void Start() override;
};

}  // namespace quiver
