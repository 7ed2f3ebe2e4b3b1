/*
 * Turns scheduled events into the per-frame state that Input reads. The constructor hooks Tick
 * into the Input phase; Tick ages the fingers and clears the one-frame flags, applies the due
 * events in the order they were given, then settles each finger's phase and the mouse position. A
 * press that follows a lift of the same finger or key in one frame goes back into the queue,
 * together with later due events of that device.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {




// Events of one finger or one key keep their order: once one waits for the next frame, the
// later ones of the same device wait too.
int64_t DeviceOf(const InputEvent& e) {
  // Keys map to negative numbers, so a key of value 0 becomes -1 and can't be mistaken for finger
  // 0. This relies on finger ids and key values not being negative.
  return e.isFinger() ? static_cast<int64_t>(e.fingerId) : -1 - static_cast<int64_t>(e.key);
}

std::string FingerText(int id) { return "finger " + std::to_string(id); }

}  // namespace

InputSystem* InputSystem::Current() { return EngineContext::Find<InputSystem>(); }

InputSystem::InputSystem(EngineContext& engine) : engine_(engine) {
  hook_ = engine_.AddHook(FramePhase::Input, [this] { Tick(); });
}

// The hook captures this, so it must not outlive the system.
InputSystem::~InputSystem() { engine_.RemoveHook(hook_); }

void InputSystem::Schedule(When when, int frame, float seconds, const InputEvent& event) {
  pending_.push_back({when, frame, seconds, nextOrder_++, event});
}

// The pointer is good only until touches_ grows or shrinks.
Touch* InputSystem::Find(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void InputSystem::MarkStartedOverUI(int fingerId) {
  if (Touch* t = Find(fingerId)) t->startedOverUI = true;
}

void InputSystem::BeginFrame() {
  // Fingers that lifted last frame leave the list before new events are applied, which frees their
  // ids for a new press.
  std::erase_if(touches_, [](const Touch& t) { return t.up; });
  const float dt = Time::unscaledDeltaTime();
  for (Touch& t : touches_) {
    t.down = false;
    t.held = true;
    t.deltaPosition = {};
    t.deltaTime = dt;
    t.age += dt;
  }
  keysDown_.clear();
  keysUp_.clear();
}

InputSystem::Outcome InputSystem::Apply(const InputEvent& e) {
  using Type = InputEvent::Type;
  switch (e.type) {
    case Type::FingerDown: {
      if (Touch* t = Find(e.fingerId)) {
        if (t->up) return Outcome::Deferred;  // lifted this frame: the new press is next frame's
        Log::Warning("Input: " + FingerText(e.fingerId) + " pressed while already down; ignored");
        return Outcome::Dropped;
      }
      Touch t;
      t.fingerId = e.fingerId;
      t.position = e.position;
      t.down = true;
      t.held = true;
      touches_.push_back(t);
      return Outcome::Applied;
    }
    case Type::FingerMove: {
      Touch* t = Find(e.fingerId);
      if (!t || t->up) {
        Log::Warning("Input: " + FingerText(e.fingerId) + " moved while not on the screen; ignored");
        return Outcome::Dropped;
      }
      // Several moves in one frame add up: from x = 10 to 14 and then 20 the delta is 4 + 6 = 10.
      t->deltaPosition = t->deltaPosition + (e.position - t->position);
      t->position = e.position;
      return Outcome::Applied;
    }
    case Type::FingerUp:
    case Type::FingerCancel: {
      Touch* t = Find(e.fingerId);
      if (!t || t->up) {
        Log::Warning("Input: " + FingerText(e.fingerId) + " lifted while not on the screen; ignored");
        return Outcome::Dropped;
      }
      t->up = true;
      t->held = t->down;  // a tap within one frame still reads down, held and up
      t->phase = e.type == Type::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return Outcome::Applied;
    }
    case Type::KeyDown:
      if (keysUp_.count(e.key)) return Outcome::Deferred;
      // A repeated press of a held key inserts nothing, so keysDown_ reports only the first one.
      if (keysHeld_.insert(e.key).second) keysDown_.insert(e.key);
      return Outcome::Applied;
    case Type::KeyUp:
      // Releasing a key that isn't held does nothing. keysDown_ is left alone, so a press and
      // release in one frame show in both sets.
      if (keysHeld_.erase(e.key)) keysUp_.insert(e.key);
      return Outcome::Applied;
  }
  return Outcome::Dropped;
}

void InputSystem::EndFrame() {
  for (Touch& t : touches_) {
    if (t.up) continue;  // Ended or Canceled, set when it lifted
    if (t.down)
      t.phase = TouchPhase::Began;
    else
      t.phase = t.deltaPosition.sqrMagnitude() > 0.f ? TouchPhase::Moved : TouchPhase::Stationary;
  }
  // With no finger listed the last position stays, which keeps it readable after the finger has
  // gone.
  if (!touches_.empty()) mousePosition_ = touches_.front().position;
}

void InputSystem::Tick() {
  BeginFrame();
  const int frame = Time::frameCount();
  const float now = Time::unscaledTime();
  // Due events in the order they were given; the rest stay for later frames.
  std::vector<Scheduled> due, later;
  for (Scheduled& s : pending_) {
    // The small margin lets a time that rounding left just short of its target count as reached.
    const bool isDue = s.when == When::NextFrame || (s.when == When::Frame && s.frame <= frame) ||
                       (s.when == When::Time && now + 1e-6f >= s.seconds);
    (isDue ? due : later).push_back(std::move(s));
  }
  // Events put back by an earlier Tick sit at the end of the queue, so the due ones may be out of
  // order; the order number they kept restores it.
  std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) { return a.order < b.order; });
  std::set<int64_t> waiting;
  for (Scheduled& s : due) {
    const int64_t device = DeviceOf(s.event);
    // The waiting test comes first so that Apply isn't even tried for a device that already has an
    // event held back.
    if (waiting.count(device) || Apply(s.event) == Outcome::Deferred) {
      waiting.insert(device);
      s.when = When::NextFrame;
      later.push_back(std::move(s));
    }
  }
  pending_ = std::move(later);
  EndFrame();
}

}  // namespace engine
