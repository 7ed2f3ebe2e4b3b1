/*
 * Turns calls from code into events queued on the current InputSystem; nothing is applied here,
 * the system's Tick does that later. The finger and key helpers build an InputEvent and go through
 * Push, while At and AtTime queue with a frame or a time instead. With no current system a queued
 * event is dropped with a warning, whereas PendingCount and Clear stay silent.
 */
#include "engine/input/InputScript.h"

#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

InputSystem* System() {
  InputSystem* system = InputSystem::Current();
  if (!system) Log::Warning("InputScript: no engine runs; the event is dropped");
  return system;
}

}  // namespace

void InputScript::Push(const InputEvent& event) {
  // The zero frame and time are placeholders: Tick doesn't read them for When::NextFrame.
  if (InputSystem* s = System()) s->Schedule(InputSystem::When::NextFrame, 0, 0.f, event);
}

void InputScript::At(int frame, const InputEvent& event) {
  if (InputSystem* s = System()) s->Schedule(InputSystem::When::Frame, frame, 0.f, event);
}

void InputScript::AtTime(float seconds, const InputEvent& event) {
  if (InputSystem* s = System()) s->Schedule(InputSystem::When::Time, 0, seconds, event);
}

void InputScript::PressFinger(Vector2 position, int fingerId) { Push(InputEvent::FingerDown(position, fingerId)); }
void InputScript::MoveFinger(Vector2 position, int fingerId) { Push(InputEvent::FingerMove(position, fingerId)); }
void InputScript::ReleaseFinger(int fingerId) { Push(InputEvent::FingerUp(fingerId)); }
void InputScript::CancelFinger(int fingerId) { Push(InputEvent::FingerCancel(fingerId)); }
void InputScript::PressKey(KeyCode key) { Push(InputEvent::KeyDown(key)); }
void InputScript::ReleaseKey(KeyCode key) { Push(InputEvent::KeyUp(key)); }

int InputScript::PendingCount() {
  InputSystem* system = InputSystem::Current();
  return system ? system->PendingCount() : 0;
}

void InputScript::Clear() {
  if (InputSystem* system = InputSystem::Current()) system->ClearPending();
}

}  // namespace engine
