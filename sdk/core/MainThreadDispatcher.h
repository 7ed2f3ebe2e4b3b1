#pragma once
// The SDK's main-thread queue: a component of the root object over the engine's queue. Outside
// SDKs answer on their own threads; their answers are enqueued here and run on the main thread
// at the start of a frame.
#include <functional>
#include <memory>

#include "engine/net/MainThreadQueue.h"
#include "engine/scene/Behaviour.h"

namespace brisvane {

class MainThreadDispatcher final : public engine::Behaviour {
 public:
  MainThreadDispatcher() : queue_(engine::MainThreadQueue::ForCurrentEngine()) {}

  // Any thread.
  void Enqueue(std::function<void()> action) {
    if (queue_) queue_->Post(std::move(action));
  }
  // The queue itself, for a worker to keep (it outlives this component safely).
  const std::shared_ptr<engine::MainThreadQueue>& queue() const { return queue_; }

 private:
  std::shared_ptr<engine::MainThreadQueue> queue_;
};

}  // namespace brisvane
