#pragma once
// An ordered list of effect modules fired together, at once or after a delay.
#include <functional>
#include <vector>

#include "core/modules/EffectModule.h"
#include "core/modules/LifeToken.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace quiver {

struct EffectModulesContainer {
  std::vector<engine::Ref<EffectModule>> modules;
  engine::Event<> onActivate;  // not serialised
  bool delayedCall = false;
  float delay = 0.5f;  // scaled seconds; used only with delayedCall

  // At once, or with delayedCall after `delay` through the shared delayed-call host (a delay
  // within float epsilon of 0 runs at once). A pending activation is dropped if the container is
  // gone by then.
  void Activate(bool oneTime);
  // Every module in order, then onActivate; with oneTime the listeners are dropped afterwards.
  void ActivateIgnoreDelay(bool oneTime);

  // container + listener: adds the listener and returns the container.
  EffectModulesContainer& operator+(std::function<void()> listener) {
    listeners_.push_back(onActivate.Add(std::move(listener)));
    return *this;
  }

 private:
  LifeToken life_;
  std::vector<engine::Connection> listeners_;  // the listeners added with +, for the container's life
};

}  // namespace quiver
