#pragma once
// The twin of EffectModulesContainer for interaction modules.
#include <functional>
#include <vector>

#include "core/interaction/InteractionModule.h"
#include "core/modules/LifeToken.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace quiver {

struct InteractionModulesContainer {
  std::vector<engine::Ref<InteractionModule>> modules;
  engine::Event<> onActivate;  // not serialised
  bool delayedCall = false;
  float delay = 0.5f;  // scaled seconds

  // At once, or with delayedCall after `delay` through the shared delayed-call host. The contact
  // record lives only during the contact callback, so a delayed activation passes none; the
  // body is passed through a Ref and is none if it is gone by then.
  void Activate(InteractionBody* body, const engine::Collision* other, bool oneTime);
  void ActivateIgnoreDelay(InteractionBody* body, const engine::Collision* other, bool oneTime);

  InteractionModulesContainer& operator+(std::function<void()> listener) {
    listeners_.push_back(onActivate.Add(std::move(listener)));
    return *this;
  }

 private:
  LifeToken life_;
  std::vector<engine::Connection> listeners_;  // the listeners added with +, for the container's life
};

}  // namespace quiver
