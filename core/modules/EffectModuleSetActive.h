#pragma once
#include <vector>

#include "core/modules/EffectModule.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class EffectModuleSetActive : public EffectModule {
 public:
  std::vector<engine::Ref<engine::GameObject>> objectsToClose;
  std::vector<engine::Ref<engine::GameObject>> objectsToOpen;

  // Closes, then opens (so an object in both lists ends active).
  void ActivateModule() override {
    for (const auto& o : objectsToClose)
      if (o) o->SetActive(false);
    for (const auto& o : objectsToOpen)
      if (o) o->SetActive(true);
  }
};

}  // namespace quiver
