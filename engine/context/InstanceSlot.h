#pragma once
// The running engine's current instance of a replaceable library (an outside service's client and
// its local stand-in). The slot is a service of the engine, joining the registry on first use; the
// instance is made then by `make`, replaced by the library's Use(), and goes with the engine.
#include <memory>
#include <string_view>

#include "engine/context/EngineContext.h"

namespace engine {

template <class T>
class InstanceSlot {
 public:
  // The slot's instance, made by `make` while empty; null without an engine or once its shutdown has
  // destroyed the slot.
  template <class Make>
  static std::shared_ptr<T>* Get(Make&& make) {
    EngineContext* context = EngineContext::Current();
    if (!context) return nullptr;
    auto* slot = context->services().template Find<InstanceSlot>();
    if (!slot) {
      if (context->services().ShuttingDown()) return nullptr;
      slot = context->services().template Emplace<InstanceSlot>();
    }
    if (!slot->instance_) slot->instance_ = make();
    return &slot->instance_;
  }
  // As Get, for libraries whose callers hold no engine check: stops with a message naming `user`
  // when there is no slot to be had.
  template <class Make>
  static std::shared_ptr<T>& Require(std::string_view user, Make&& make) {
    EngineContext::Require(user);
    std::shared_ptr<T>* instance = Get(std::forward<Make>(make));
    if (!instance) EngineContext::Stop(user, "the engine has already shut its clients down");
    return *instance;
  }

 private:
  std::shared_ptr<T> instance_;
};

}  // namespace engine
