#pragma once
// The handle Event::Add(handler) returns: the handler stays while the connection lives and goes
// with it (or at Disconnect). Safe to outlive its event. Move-only; main thread.
#include <cstdint>
#include <utility>

namespace engine {

// Id of a handler in its event (Event::Remove); unique in the process, 0 for none.
using EventConnection = uint64_t;

namespace event_detail {
// What a connection holds of its event: outlives the event while a connection or a running
// invoke still refers to it (a plain count: events live on the main thread).
struct CoreBase {
  virtual ~CoreBase() = default;
  virtual void Remove(EventConnection id) = 0;
  void Acquire() { ++refs; }
  void Release() {
    if (--refs == 0) delete this;
  }
  int refs = 1;
  bool open = true;
};
EventConnection NextConnectionId();
}  // namespace event_detail

class [[nodiscard]] Connection {
 public:
  Connection() = default;
  Connection(event_detail::CoreBase* core, EventConnection id) : core_(core), id_(id) {
    if (core_) core_->Acquire();
  }
  ~Connection() { Disconnect(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Connection(Connection&& other) noexcept : core_(std::exchange(other.core_, nullptr)), id_(std::exchange(other.id_, 0)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      core_ = std::exchange(other.core_, nullptr);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }

  // Removes the handler now (nothing when its event is gone or it was removed already).
  void Disconnect() {
    if (!core_) return;
    if (core_->open) core_->Remove(id_);
    core_->Release();
    core_ = nullptr;
    id_ = 0;
  }
  bool Connected() const { return core_ && core_->open; }
  EventConnection id() const { return id_; }

 private:
  event_detail::CoreBase* core_ = nullptr;
  EventConnection id_ = 0;
};

}  // namespace engine
