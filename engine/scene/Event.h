#pragma once
// A multicast callback. Handlers run in the order they were added. A handler added with an owner
// is skipped and dropped once that owner is gone (a scene object destroyed, or a shared owner
// released), so no handler reaches freed memory. Adding or removing during Invoke is allowed: the
// running Invoke sees the list as it was when it began.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

using EventConnection = uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventConnection Add(Handler handler) { return Push(std::move(handler), {}, {}); }
  EventConnection Add(const Object* owner, Handler handler) {
    return Push(std::move(handler), owner ? owner->cell() : nullptr, {});
  }
  EventConnection Add(std::weak_ptr<const void> owner, Handler handler) { return Push(std::move(handler), {}, std::move(owner)); }
  EventConnection operator+=(Handler handler) { return Add(std::move(handler)); }

  void Remove(EventConnection connection) {
    for (auto& slot : *slots_)
      if (slot.id == connection) slot.removed = true;
    Prune();
  }
  void Clear() { slots_ = std::make_shared<std::vector<Slot>>(); }
  bool Empty() const {
    return std::none_of(slots_->begin(), slots_->end(), [](const Slot& s) { return s.Live(); });
  }
  size_t Count() const {
    return static_cast<size_t>(std::count_if(slots_->begin(), slots_->end(), [](const Slot& s) { return s.Live(); }));
  }

  void Invoke(Args... args) {
    // Copy of the list as it stands: handlers may add, remove or clear while it runs.
    auto snapshot = *slots_;
    bool sawDead = false;
    for (auto& slot : snapshot) {
      if (!StillListed(slot.id)) continue;
      if (!slot.Live()) {
        sawDead = true;
        continue;
      }
      slot.handler(args...);
    }
    if (sawDead) Prune();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Slot {
    EventConnection id;
    Handler handler;
    std::shared_ptr<ObjectCell> objectOwner;
    std::weak_ptr<const void> sharedOwner;
    bool hasSharedOwner = false;
    bool removed = false;
    bool Live() const {
      if (removed) return false;
      if (objectOwner && !objectOwner->object) return false;
      if (hasSharedOwner && sharedOwner.expired()) return false;
      return true;
    }
  };

  EventConnection Push(Handler handler, std::shared_ptr<ObjectCell> objectOwner, std::weak_ptr<const void> sharedOwner) {
    if (!handler) return 0;
    Slot slot{nextId_++, std::move(handler), std::move(objectOwner), sharedOwner, !sharedOwner.expired(), false};
    slots_->push_back(std::move(slot));
    return slots_->back().id;
  }
  bool StillListed(EventConnection id) const {
    return std::any_of(slots_->begin(), slots_->end(), [&](const Slot& s) { return s.id == id && !s.removed; });
  }
  void Prune() {
    std::erase_if(*slots_, [](const Slot& s) { return !s.Live(); });
  }

  std::shared_ptr<std::vector<Slot>> slots_ = std::make_shared<std::vector<Slot>>();
  EventConnection nextId_ = 1;
};

}  // namespace engine
