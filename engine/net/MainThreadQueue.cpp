/*
 * Carries work from any thread to the engine's main thread. Post appends under the mutex, and the
 * slot's input-phase hook drains the list each frame until Close makes the queue refuse work for
 * good.
 */
#include "engine/net/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/context/EngineContext.h"

namespace engine {
std::shared_ptr<MainThreadQueue> MainThreadQueue::ForCurrentEngine() {
  auto* slot = EngineContext::Find<EngineSlot>();
  return slot ? slot->queue() : nullptr;
}

MainThreadQueue::EngineSlot::EngineSlot(EngineContext& engine)
    : engine_(engine), queue_(std::make_shared<MainThreadQueue>()) {
  // The hook holds a raw pointer, so the destructor must remove it before the slot lets go of the
  // queue.
  hook_ = engine.AddHook(FramePhase::Input, [queue = queue_.get()] { queue->DrainNow(); });
  // Closed before anything else goes, so no late answer from a worker runs into a half-gone engine.
  engine.AddShutdownHook([queue = queue_] { queue->Close(); });
}

MainThreadQueue::EngineSlot::~EngineSlot() {
  engine_.RemoveHook(hook_);
  queue_->Close();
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
    // Taking the whole list and unlocking before running lets an action call Post without
    // deadlocking on the non-recursive mutex.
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
  // Calling this twice is harmless, as happens when both the shutdown hook and the slot's
  // destructor run. A batch already taken by DrainNow still finishes.
  closed_ = true;
  actions_.clear();
}

}  // namespace engine
