#pragma once
// Step-wise timed routines as C++20 coroutines. A function returning `Routine` may `co_await`:
//   WaitForSeconds{s}          scaled seconds (time scale 0 holds it)
//   WaitForSecondsRealtime{s}  unscaled real seconds
//   NextFrame{}                the next frame's routine pass
//   WaitForEndOfFrame{}        the end of this frame (after rendering)
//   WaitForFixedUpdate{}       after the next physics step
//   WaitUntil{pred} / WaitWhile{pred}   polled once per frame
//   another Routine            runs it as a sub-step; this one goes on when it ends
//   a RoutineHandle            until that independently started routine ends
// A routine is started by its owner (`Behaviour::StartRoutine`); it runs up to its first wait inside
// that call. Waits set in one frame are first checked on a later frame (end-of-frame and physics-step
// waits excepted). An exception thrown inside a routine is logged and ends that routine only.
// The project builds with clang: GCC 12 destroys temporaries of a co_await expression on the
// wrong stack after resumption (an inline WaitUntil{[owned] {...}} is freed twice).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Where a started routine stands. An empty handle (a routine that was refused) reads None.
enum class RoutineState { None, Running, Done, Stopped, Failed };

// Written by the scheduler, read through every handle of the routine; outlives the scheduler, so a
// handle kept past its engine still answers (Stopped).
struct RoutineStatus {
  RoutineState state = RoutineState::Running;
};

class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(uint64_t id, std::shared_ptr<const RoutineStatus> status) : id_(id), status_(std::move(status)) {}
  uint64_t id() const { return id_; }
  bool IsValid() const { return id_ != 0; }
  // Running until the routine ends: Done when its body returned, Stopped when it was stopped (or its
  // owner went), Failed when an exception ended it.
  RoutineState State() const { return status_ ? status_->state : RoutineState::None; }
  bool IsRunning() const { return State() == RoutineState::Running; }
  explicit operator bool() const { return IsValid(); }
  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.id_ == b.id_; }

 private:
  uint64_t id_ = 0;
  std::shared_ptr<const RoutineStatus> status_;
};

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until, While, Child, Handle };

// What a suspended routine waits for; written by the awaiters, read by the scheduler.
struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0.0;
  std::function<bool()> predicate;
  uint64_t awaited = 0;
  int frame = 0;       // frame in which the wait began
  uint64_t pass = 0;   // scheduler pass in which the wait began
};

class Routine {
 public:
  struct promise_type {
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Gives up ownership of the coroutine frame (to the scheduler).
  Handle Release() { return std::exchange(handle_, {}); }
  bool IsValid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

// Awaiters. They record the wait on the routine the scheduler is resuming.
namespace routine_detail {
void SetWait(RoutineWait wait);
void PushChild(Routine::Handle child);

struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) { SetWait(std::move(wait)); }
  void await_resume() const noexcept {}
};
struct ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.IsValid(); }
  void await_suspend(std::coroutine_handle<>) { PushChild(child.Release()); }
  void await_resume() const noexcept {}
};
}  // namespace routine_detail

routine_detail::WaitAwaiter operator co_await(WaitForSeconds w);
routine_detail::WaitAwaiter operator co_await(WaitForSecondsRealtime w);
routine_detail::WaitAwaiter operator co_await(NextFrame);
routine_detail::WaitAwaiter operator co_await(WaitForEndOfFrame);
routine_detail::WaitAwaiter operator co_await(WaitForFixedUpdate);
routine_detail::WaitAwaiter operator co_await(WaitUntil&& w);
routine_detail::WaitAwaiter operator co_await(WaitWhile&& w);
routine_detail::WaitAwaiter operator co_await(RoutineHandle h);
inline routine_detail::ChildAwaiter operator co_await(Routine&& r) { return routine_detail::ChildAwaiter{std::move(r)}; }

}  // namespace engine
