#pragma once
// How the stand-ins of outside SDKs answer: each answer is due at a time of the engine's clock;
// once a frame the due answers are handed, in due order, to a worker thread, which posts them to
// the engine's main-thread queue, as a real SDK's own thread would. They therefore run on the
// main thread at the next frame's Input phase. The frame that hands them over waits for the
// worker to have posted them (no sleeping), so tests stay deterministic.
//
// Made on the main thread while an engine runs; closes itself when that engine shuts down.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/MainThreadQueue.h"
#include "engine/runtime/Engine.h"

namespace clients {

class WorkerDelivery final : public std::enable_shared_from_this<WorkerDelivery> {
 public:
  using Action = std::function<void()>;

  // Hooks into the current engine's frame; null without an engine.
  static std::shared_ptr<WorkerDelivery> Create();
  ~WorkerDelivery();
  WorkerDelivery(const WorkerDelivery&) = delete;
  WorkerDelivery& operator=(const WorkerDelivery&) = delete;

  // Main thread. `action` runs on the main thread once `delaySeconds` of engine-clock time have
  // passed (0: at the next frame). Answers in due order, ties in scheduling order.
  void Schedule(float delaySeconds, Action action);
  // Drops every answer not handed over yet (a stand-in that is reset).
  void Cancel();
  size_t ScheduledCount() const { return scheduled_.size(); }
  double Now() const;

 private:
  struct Entry {
    double due;
    uint64_t seq;
    Action action;
  };
  WorkerDelivery() = default;
  void HandOverDue();
  void WorkerLoop();
  void Close();

  engine::Engine* engine_ = nullptr;
  engine::Engine::HookId hook_{};
  std::shared_ptr<engine::MainThreadQueue> queue_;
  std::vector<Entry> scheduled_;
  uint64_t seq_ = 0;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<Action> handed_;
  size_t inFlight_ = 0;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace clients
