/*
 * Drives coroutines as stacks of frames, one Entry per started routine. Start and RunPass both go
 * through Resume, which points resumingWait_ and resumingStack_ at the entry; the awaiters write
 * their wait or push a sub-step through those pointers, and Ready later tests the wait against the
 * time, frame or pass. Finish destroys the frames and publishes the final state through the shared
 * status.
 */
#include "engine/time/RoutineScheduler.h"

#include <algorithm>

#include "engine/context/EngineContext.h"
#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

struct RoutineScheduler::Entry {
  uint64_t id = 0;
  const void* owner = nullptr;
  std::string label;
  std::vector<Routine::Handle> stack;  // bottom: the started routine; top: the running sub-step
  RoutineWait wait;
  std::shared_ptr<RoutineStatus> status = std::make_shared<RoutineStatus>();
  // Set while Resume is executing this entry. Its frames must not be destroyed then, so a stop
  // only marks it.
  bool running = false;
  bool failed = false;
  bool stopped = false;
  bool done = false;
};

namespace routine_detail {
void SetWait(RoutineWait wait) {
  RoutineScheduler* scheduler = RoutineScheduler::Current();
  RoutineWait* target = scheduler ? scheduler->resumingWait() : nullptr;
  QUIVER_ASSERT(target, "co_await outside a running routine");
  if (!target) {
    Log::Error("Routine: co_await outside a running routine");
    return;
  }
  // The frame and pass of the suspension let Ready refuse this wait until a later one.
  wait.frame = Time::frameCount();
  wait.pass = scheduler->resumingPass();
  *target = std::move(wait);
}
void PushChild(Routine::Handle child) {
  RoutineScheduler* scheduler = RoutineScheduler::Current();
  auto* stack = scheduler ? scheduler->resumingStack() : nullptr;
  if (!stack) {
    // The awaiter has already released the frame, so without a stack to take it nobody else would
    // destroy it.
    child.destroy();
    return;
  }
  stack->push_back(child);
  // Tells the loop in Resume to run the new top of the stack at once instead of leaving it for a
  // pass.
  scheduler->resumingWait()->kind = WaitKind::Child;
}
}  // namespace routine_detail

using routine_detail::WaitAwaiter;
namespace {
WaitAwaiter Awaiter(WaitKind kind, double until = 0.0, std::function<bool()> predicate = {}, uint64_t awaited = 0) {
  RoutineWait wait;
  wait.kind = kind;
  wait.until = until;
  wait.predicate = std::move(predicate);
  wait.awaited = awaited;
  return WaitAwaiter{std::move(wait)};
}
}  // namespace
// The deadline is fixed when the co_await is evaluated: at time 10, a wait of 2 seconds is over
// once the time reaches 12.
WaitAwaiter operator co_await(WaitForSeconds w) { return Awaiter(WaitKind::Seconds, Time::timeAsDouble() + w.seconds); }
WaitAwaiter operator co_await(WaitForSecondsRealtime w) {
  return Awaiter(WaitKind::RealSeconds, static_cast<double>(Time::realtimeSinceStartup()) + w.seconds);
}
WaitAwaiter operator co_await(NextFrame) { return Awaiter(WaitKind::NextFrame); }
WaitAwaiter operator co_await(WaitForEndOfFrame) { return Awaiter(WaitKind::EndOfFrame); }
WaitAwaiter operator co_await(WaitForFixedUpdate) { return Awaiter(WaitKind::FixedStep); }
WaitAwaiter operator co_await(WaitUntil&& w) { return Awaiter(WaitKind::Until, 0.0, std::move(w.predicate)); }
WaitAwaiter operator co_await(WaitWhile&& w) { return Awaiter(WaitKind::While, 0.0, std::move(w.predicate)); }
// Ids start at 1, so an empty handle's id 0 is not found among the running routines and the wait
// ends at its first check in a later frame.
WaitAwaiter operator co_await(RoutineHandle h) { return Awaiter(WaitKind::Handle, 0.0, {}, h.id()); }

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineScheduler* RoutineScheduler::Current() { return EngineContext::Find<RoutineScheduler>(); }

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine, std::string label) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = owner;
  entry->label = std::move(label);
  entry->stack.push_back(handle);
  // Entries live on the heap, so this reference and the pointer in byId_ stay valid when entries_
  // grows.
  Entry& ref = *entry;
  byId_[ref.id] = &ref;
  entries_.push_back(std::move(entry));
  // Taken before Resume, in which the routine may already run to its end; the shared status still
  // tells how it ended.
  const RoutineHandle result(ref.id, ref.status);
  Resume(ref);
  return result;
}

void RoutineScheduler::Finish(Entry& entry) {
  // Destroying the frames runs the routines' destructors: their place to clean up.
  auto stack = std::move(entry.stack);
  // The entry gives up its frames before they are destroyed, so a destructor that stops this same
  // routine finds nothing to destroy twice.
  entry.stack.clear();
  // Innermost sub-step first, since its frame may refer to objects living in its parent's frame.
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
  entry.done = true;
  entry.status->state = entry.failed ? RoutineState::Failed : entry.stopped ? RoutineState::Stopped : RoutineState::Done;
  byId_.erase(entry.id);
  needsCompact_ = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  auto it = byId_.find(handle.id());
  if (it == byId_.end()) return;
  Entry& entry = *it->second;
  entry.stopped = true;
  // A routine that stops itself is still executing here; Resume sees the mark when it suspends and
  // finishes it then.
  if (!entry.running) Finish(entry);
}

void RoutineScheduler::StopAll(const void* owner) {
  for (auto& entry : entries_) {
    if (entry->owner == owner && !entry->done) {
      entry->stopped = true;
      if (!entry->running) Finish(*entry);
    }
  }
}

void RoutineScheduler::StopEverything() {
  for (auto& entry : entries_) {
    if (!entry->done) {
      entry->stopped = true;
      if (!entry->running) Finish(*entry);
    }
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return byId_.count(handle.id()) != 0; }

size_t RoutineScheduler::RunningCount() const { return byId_.size(); }

size_t RoutineScheduler::RunningCount(const void* owner) const {
  return static_cast<size_t>(std::count_if(byId_.begin(), byId_.end(), [&](const auto& kv) { return kv.second->owner == owner; }));
}

void RoutineScheduler::Resume(Entry& entry) {
  // A routine may start another while it runs, which re-enters Resume; the outer routine's
  // pointers must be back in place before it reaches its own next wait.
  RoutineWait* savedWait = resumingWait_;
  auto* savedStack = resumingStack_;
  const uint64_t savedPass = resumingPass_;
  entry.running = true;
  // If A awaits B, A is resumed and pushes B, B is resumed, ends and is popped, and A goes on, all
  // within one call unless B has to wait.
  while (!entry.stopped && !entry.stack.empty()) {
    Routine::Handle top = entry.stack.back();
    entry.wait = RoutineWait{};
    resumingWait_ = &entry.wait;
    resumingStack_ = &entry.stack;
    resumingPass_ = passSeq_;
    top.resume();
    resumingWait_ = savedWait;
    resumingStack_ = savedStack;
    resumingPass_ = savedPass;
    // The promise is still readable because a frame stays suspended at its end until destroyed. An
    // exception in a sub-step is not passed to its parent's co_await: the whole stack ends.
    if (top.promise().exception) {
      try {
        std::rethrow_exception(top.promise().exception);
      } catch (const std::exception& e) {
        Log::Error("Routine" + (entry.label.empty() ? std::string() : " '" + entry.label + "'") +
                   " ended by an exception: " + e.what());
      } catch (...) {
        Log::Error("Routine" + (entry.label.empty() ? std::string() : " '" + entry.label + "'") +
                   " ended by an unknown exception");
      }
      entry.failed = true;
      entry.stopped = true;
      break;
    }
    if (top.done()) {
      // A finished sub-step hands control back to its parent at once.
      top.destroy();
      entry.stack.pop_back();
      continue;
    }
    if (entry.wait.kind == WaitKind::Child) continue;  // run the new sub-step now
    break;
  }
  entry.running = false;
  if (entry.stopped || entry.stack.empty()) Finish(entry);
}

bool RoutineScheduler::Ready(const Entry& entry, Pass pass) const {
  const RoutineWait& w = entry.wait;
  const bool laterFrame = Time::frameCount() > w.frame;
  switch (pass) {
    case Pass::EndOfFrame:
      // A wait begun in this pass carries the current number and is refused, so a loop on this
      // wait runs once per pass: stamped 7, it is ready in pass 8.
      return w.kind == WaitKind::EndOfFrame && w.pass < passSeq_;
    case Pass::FixedStep:
      return w.kind == WaitKind::FixedStep && w.pass < passSeq_;
    case Pass::Update:
      break;
  }
  if (!laterFrame) return false;
  switch (w.kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return Time::timeAsDouble() >= w.until;
    case WaitKind::RealSeconds: return static_cast<double>(Time::realtimeSinceStartup()) >= w.until;
    // An empty predicate counts as met, here and for While, so it cannot hold the routine forever.
    case WaitKind::Until: return !w.predicate || w.predicate();
    case WaitKind::While: return !w.predicate || !w.predicate();
    case WaitKind::Handle: return byId_.count(w.awaited) == 0;
    default: return false;
  }
}

void RoutineScheduler::RunPass(Pass pass) {
  ++passSeq_;
  ++passDepth_;
  // Routines started during the pass are appended; the index walk sees them, and Ready() refuses
  // waits begun in this pass.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    // A pass started from inside a routine meets that routine still running, and resuming a
    // coroutine that is not suspended is undefined.
    if (entry.done || entry.running) continue;
    bool ready = false;
    try {
      ready = Ready(entry, pass);
    } catch (const std::exception& e) {
      Log::Error(std::string("Routine: a wait condition threw: ") + e.what());
      entry.failed = true;
      entry.stopped = true;
      Finish(entry);
      continue;
    }
    if (ready) Resume(entry);
  }
  --passDepth_;
  // Just the outermost pass removes entries: an inner one would shift the list under the outer
  // index and could free an entry still in use.
  if (passDepth_ == 0 && needsCompact_) Compact();
}

void RoutineScheduler::Compact() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->done; });
  needsCompact_ = false;
}

}  // namespace engine
