/*
 * Activation invokes the held event, or does nothing if the optional has been emptied.
 */
#pragma once
#include <optional>

#include "core/modules/EffectModule.h"
#include "engine/scene/Event.h"

namespace quiver {

class EffectModuleEventCaller : public EffectModule {
 public:
  std::optional<engine::Event<>> eventToCall = engine::Event<>{};
  void ActivateModule() override {
    if (eventToCall) eventToCall->Invoke();
  }
};

}  // namespace quiver
