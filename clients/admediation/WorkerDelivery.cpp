/*
 * Holds actions until they are due on the engine's clock, then sends them through a worker thread
 * back to the main-thread queue. Schedule fills scheduled_, HandOverDue moves the due entries into
 * handed_ in each Update phase, and WorkerLoop posts them. mutex_ guards handed_, inFlight_ and
 * stop_; scheduled_ has no lock, so it must stay on the main thread.
 */
#include "clients/admediation/WorkerDelivery.h"

#include <algorithm>

#include "engine/context/FramePhase.h"

namespace clients {

std::shared_ptr<WorkerDelivery> WorkerDelivery::Create() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return nullptr;
  std::shared_ptr<WorkerDelivery> made(new WorkerDelivery());
  made->engine_ = engine;
  made->queue_ = engine::MainThreadQueue::ForCurrentEngine();
  std::weak_ptr<WorkerDelivery> weak = made;
  made->hook_ = engine->AddHook(engine::FramePhase::Update, [weak] {
    if (auto self = weak.lock()) self->HandOverDue();
  });
  engine->AddShutdownHook([weak] {
    if (auto self = weak.lock()) {
      self->engine_ = nullptr;  // the engine is going; its hooks go with it
      self->Close();
    }
  });
  // The worker gets a raw pointer, so it doesn't keep the object alive; Close joins it before the
  // members go.
  made->worker_ = std::thread([raw = made.get()] { raw->WorkerLoop(); });
  return made;
}

WorkerDelivery::~WorkerDelivery() {
  if (engine_ && engine::Engine::Current() == engine_) engine_->RemoveHook(hook_);
  Close();
}

double WorkerDelivery::Now() const { return engine_ ? engine_->clock().Now() : 0.0; }

void WorkerDelivery::Schedule(float delaySeconds, Action action) {
  if (!action) return;
  scheduled_.push_back(Entry{Now() + std::max(0.f, delaySeconds), seq_++, std::move(action)});
}

void WorkerDelivery::Cancel() { scheduled_.clear(); }

void WorkerDelivery::HandOverDue() {
  if (scheduled_.empty() || !queue_) return;
  const double now = Now();
  std::vector<Entry> due;
  // Entries still waiting move to the front: at now = 2.0, dues of 1.5 and 2.0 leave, 2.5 stays.
  auto split = std::stable_partition(scheduled_.begin(), scheduled_.end(), [now](const Entry& e) { return e.due > now; });
  std::move(split, scheduled_.end(), std::back_inserter(due));
  scheduled_.erase(split, scheduled_.end());
  if (due.empty()) return;
  std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  std::unique_lock lock(mutex_);
  if (stop_) return;
  for (auto& e : due) handed_.push_back(std::move(e.action));
  inFlight_ += due.size();
  wake_.notify_one();
  done_.wait(lock, [this] { return inFlight_ == 0 || stop_; });
}

void WorkerDelivery::WorkerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !handed_.empty(); });
    if (stop_) return;
    while (!handed_.empty()) {
      Action action = std::move(handed_.front());
      handed_.pop_front();
      // Posting happens unlocked; inFlight_ drops only afterwards, so HandOverDue wakes once the
      // actions are really in the queue.
      lock.unlock();
      if (queue_) queue_->Post(std::move(action));
      lock.lock();
      --inFlight_;
    }
    done_.notify_all();
  }
}

void WorkerDelivery::Close() {
  {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    stop_ = true;
    handed_.clear();
  }
  wake_.notify_all();
  done_.notify_all();
  // Joined outside the lock, because the worker needs mutex_ to see stop_. queue_ is released
  // after that, as the worker uses it.
  if (worker_.joinable()) worker_.join();
  scheduled_.clear();
  queue_.reset();
}

}  // namespace clients
