#pragma once
// An event of the AppsFlyer hub: handlers are added and removed under a lock, so other threads
// may subscribe while the main thread raises it; handlers run outside the lock, in adding order.
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace brisvane {

template <class... Args>
class HubEvent {
 public:
  using Handler = std::function<void(Args...)>;
  uint64_t Add(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.emplace_back(++nextId_, std::move(handler));
    return nextId_;
  }
  void Remove(uint64_t id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }
  bool HasSubscribers() const {
    std::lock_guard lock(mutex_);
    return !handlers_.empty();
  }
  void Invoke(Args... args) const {
    std::vector<std::pair<uint64_t, Handler>> copy;
    {
      std::lock_guard lock(mutex_);
      copy = handlers_;
    }
    for (const auto& h : copy)
      if (h.second) h.second(args...);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<uint64_t, Handler>> handlers_;
  uint64_t nextId_ = 0;
};

}  // namespace brisvane
