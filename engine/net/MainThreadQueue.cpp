#include "engine/net/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Engine.h"

namespace engine {
namespace {
// The queue of the engine that runs now; replaced when another engine asks.
Engine* queueEngine = nullptr;
std::shared_ptr<MainThreadQueue> currentQueue;
}  // namespace

std::shared_ptr<MainThreadQueue> MainThreadQueue::ForCurrentEngine() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  if (queueEngine == engine && currentQueue && !currentQueue->IsClosed()) return currentQueue;
  auto queue = std::make_shared<MainThreadQueue>();
  std::weak_ptr<MainThreadQueue> weak = queue;
  engine->AddHook(FramePhase::Input, [weak] {
    if (auto q = weak.lock()) q->DrainNow();
  });
  engine->AddShutdownHook([weak, engine] {
    if (auto q = weak.lock()) q->Close();
    if (queueEngine == engine) {
      queueEngine = nullptr;
      currentQueue.reset();
    }
  });
  queueEngine = engine;
  currentQueue = queue;
  return queue;
}

bool MainThreadQueue::Post(Action action) {
  if (!action) return false;
  std::lock_guard lock(mutex_);
  if (closed_) return false;
  actions_.push_back(std::move(action));
  return true;
}

size_t MainThreadQueue::DrainNow() {
  std::vector<Action> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(actions_);
  }
  for (auto& action : batch) {
    try {
      action();
    } catch (const std::exception& e) {
      Log::Error(std::string("MainThreadQueue: a queued action threw: ") + e.what());
    }
  }
  return batch.size();
}

size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return actions_.size();
}

bool MainThreadQueue::IsClosed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

void MainThreadQueue::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  actions_.clear();
}

}  // namespace engine
