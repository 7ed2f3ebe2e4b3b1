#pragma once
// A multicast callback. Handlers run in the order they were added, each invoke in one pass over
// them (the list is never copied). Adding, removing or clearing during Invoke is allowed: the
// running Invoke calls only handlers that were there when it began and are still there when their
// turn comes; removed handlers are dropped once no Invoke runs.
//
// Two ways to add a handler:
//   Add(handler)          returns a Connection; the handler goes when the connection goes.
//   Add(owner, handler)   bound to a scene object or a shared owner: skipped and dropped once the
//                         owner is gone, so nothing is kept. Returns an id for Remove.
// Main thread only; an Event is not copyable (moving one takes its handlers along).
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Connection.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : core_(new Core) {}
  ~Event() {
    core_->Close();
    core_->Release();
  }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  Event(Event&& other) noexcept : core_(std::exchange(other.core_, new Core)) {}
  Event& operator=(Event&& other) noexcept {
    if (this != &other) std::swap(core_, other.core_);
    return *this;
  }

  [[nodiscard]] Connection Add(Handler handler) {
    const EventConnection id = core_->Push(std::move(handler), {}, {}, false);
    return id ? Connection(core_, id) : Connection();
  }
  [[nodiscard]] Connection operator+=(Handler handler) { return Add(std::move(handler)); }
  EventConnection Add(const Object* owner, Handler handler) {
    if (!owner) return core_->Push(std::move(handler), {}, {}, false);
    return core_->Push(std::move(handler), Ref<Object>(const_cast<Object*>(owner)), {}, false);
  }
  EventConnection Add(std::weak_ptr<const void> owner, Handler handler) {
    const bool bound = !owner.expired();
    return core_->Push(std::move(handler), {}, std::move(owner), bound);
  }

  void Remove(EventConnection connection) { core_->Remove(connection); }
  void Clear() { core_->Clear(); }
  bool Empty() const { return core_->LiveCount() == 0; }
  size_t Count() const { return core_->LiveCount(); }

  void Invoke(Args... args) {
    Core* core = core_;
    core->Acquire();  // a handler may destroy the event itself
    ++core->invoking;
    const size_t count = core->slots.size();
    for (size_t i = 0; i < count && core->open; ++i) {
      Slot& slot = *core->slots[i];
      if (slot.removed) continue;
      if (!slot.Live()) {
        core->Drop(slot);
        continue;
      }
      slot.handler(args...);
    }
    --core->invoking;
    if (core->invoking == 0) core->Prune();
    core->Release();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Slot {
    EventConnection id;
    Handler handler;
    Ref<Object> objectOwner;
    std::weak_ptr<const void> sharedOwner;
    bool hasObjectOwner;
    bool hasSharedOwner;
    bool removed = false;
    bool Live() const {
      if (hasObjectOwner && !objectOwner) return false;
      if (hasSharedOwner && sharedOwner.expired()) return false;
      return true;
    }
  };

  struct Core final : event_detail::CoreBase {
    // Slots keep their place while the list grows, so a running handler is called in place.
    std::vector<std::unique_ptr<Slot>> slots;
    int invoking = 0;
    bool needsPrune = false;

    EventConnection Push(Handler handler, Ref<Object> objectOwner, std::weak_ptr<const void> sharedOwner, bool shared) {
      if (!handler) return 0;
      const bool hasObject = static_cast<bool>(objectOwner);
      auto slot = std::make_unique<Slot>(
          Slot{event_detail::NextConnectionId(), std::move(handler), std::move(objectOwner), std::move(sharedOwner), hasObject, shared});
      const EventConnection id = slot->id;
      slots.push_back(std::move(slot));
      return id;
    }
    void Remove(EventConnection id) override {
      if (id == 0) return;
      for (auto& slot : slots)
        if (slot->id == id && !slot->removed) {
          Drop(*slot);
          break;
        }
      Prune();
    }
    // Marked only while an Invoke runs (the handler may be the one running).
    void Drop(Slot& slot) {
      slot.removed = true;
      needsPrune = true;
    }
    void Prune() {
      while (invoking == 0 && needsPrune) {
        needsPrune = false;
        std::vector<std::unique_ptr<Slot>> dead;
        auto kept = slots.begin();
        for (auto& slot : slots) {
          if (slot->removed || !slot->Live())
            dead.push_back(std::move(slot));
          else
            *kept++ = std::move(slot);
        }
        slots.erase(kept, slots.end());
        // A handler going may own a connection to this event: its removal is only marked here.
        ++invoking;
        dead.clear();
        --invoking;
      }
    }
    void Clear() {
      for (auto& slot : slots) Drop(*slot);
      Prune();
    }
    void Close() {
      Acquire();  // the handlers going may hold the last other references
      open = false;
      Clear();
      Release();
    }
    size_t LiveCount() const {
      size_t live = 0;
      for (const auto& slot : slots)
        if (!slot->removed && slot->Live()) ++live;
      return live;
    }
  };

  Core* core_;
};

}  // namespace engine
