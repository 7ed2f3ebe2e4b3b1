#pragma once
// Work handed to the main thread from any thread (outside SDK callbacks answer on their own
// threads). `Post` is thread-safe; the queued actions run on the main thread, in posting order,
// once a frame at FramePhase::Input of the engine the queue belongs to, or at `DrainNow`.
//
// One queue per engine (held by a service of it) and closed when that engine shuts down: a worker
// that still holds the queue then posts into nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class EngineContext;

class MainThreadQueue {
 public:
  using Action = std::function<void()>;

  // The running engine's queue; null when no engine runs. Main thread only; hand the shared pointer
  // to workers.
  static std::shared_ptr<MainThreadQueue> ForCurrentEngine();

  // The engine's hold on its queue: drains it once a frame and closes it at shutdown.
  class EngineSlot {
   public:
    explicit EngineSlot(EngineContext& engine);
    ~EngineSlot();
    EngineSlot(const EngineSlot&) = delete;
    EngineSlot& operator=(const EngineSlot&) = delete;
    const std::shared_ptr<MainThreadQueue>& queue() const { return queue_; }

   private:
    EngineContext& engine_;
    std::shared_ptr<MainThreadQueue> queue_;
    uint64_t hook_ = 0;
  };

  // Any thread. Dropped (false) once the queue is closed or when `action` is empty.
  bool Post(Action action);
  // Main thread. Runs what was posted before this call; actions posted while it runs wait for the
  // next drain. An action that throws is logged and the rest still run. Returns how many ran.
  size_t DrainNow();
  size_t Pending() const;
  bool IsClosed() const;
  // Drops what is queued and refuses later posts.
  void Close();

 private:
  mutable std::mutex mutex_;
  std::vector<Action> actions_;
  bool closed_ = false;
};

}  // namespace engine
