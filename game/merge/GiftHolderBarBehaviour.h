#pragma once
// The gift bar: one group shown while gifts wait to be placed, the other while none do.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class GiftHolderBarBehaviour : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> hasGiftGroup;
  std::vector<engine::Ref<engine::GameObject>> noGiftGroup;

  void Show(bool hasGifts) {
    for (const auto& obj : hasGiftGroup)
      if (obj) obj->SetActive(hasGifts);
    for (const auto& obj : noGiftGroup)
      if (obj) obj->SetActive(!hasGifts);
  }
};

}  // namespace quiver
