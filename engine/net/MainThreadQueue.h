#pragma once
// Work handed to the main thread from any thread (outside SDK callbacks answer on their own
// threads). `Post` is thread-safe; the queued actions run on the main thread, in posting order,
// once a frame at FramePhase::Input of the engine the queue belongs to, or at `DrainNow`.
//
// One queue per engine, made on first use of `ForCurrentEngine()` (main thread) and closed when
// that engine shuts down: a worker that still holds the queue then posts into nothing.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  using Action = std::function<void()>;

  // The queue of Engine::Current(), created and hooked into its frame on first call; null when no
  // engine runs. Main thread only; hand the shared pointer to workers.
  static std::shared_ptr<MainThreadQueue> ForCurrentEngine();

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
