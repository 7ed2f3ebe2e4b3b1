/*
 * Answers gameplay's input queries by asking the current InputSystem at each call; no input state
 * is kept here. Without a current system the queries fall back to an empty list, false or a
 * default vector, so callers need no check of their own. Mouse buttons are derived from the front
 * of the touch list, key queries from the system's key sets.
 */
#include "engine/input/Input.h"

#include <string>

#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

const std::vector<Touch>& NoTouches() {
  static const std::vector<Touch> none;
  return none;
}

// The pointer leads into the system's own list, so use it at once and don't keep it past the next
// Tick.
const Touch* FirstFinger() {
  const std::vector<Touch>& list = Input::touches();
  return list.empty() ? nullptr : &list.front();
}

// Takes the set's getter as a member pointer so that the three key queries share one check for a
// missing system.
bool KeyIn(const std::set<KeyCode>& (InputSystem::*which)() const, KeyCode key) {
  InputSystem* system = InputSystem::Current();
  return system && (system->*which)().count(key) > 0;
}

}  // namespace

const std::vector<Touch>& Input::touches() {
  InputSystem* system = InputSystem::Current();
  return system ? system->touches() : NoTouches();
}

int Input::touchCount() { return static_cast<int>(touches().size()); }

Touch Input::GetTouch(int index) {
  const std::vector<Touch>& list = touches();
  if (index < 0 || index >= static_cast<int>(list.size())) {
    Log::Error("Input: GetTouch(" + std::to_string(index) + ") with " + std::to_string(list.size()) +
               " touches; an empty touch");
    // This touch has fingerId 0 and phase Began like a real one might, but down, held and up are
    // all false.
    return {};
  }
  return list[static_cast<size_t>(index)];
}

bool Input::GetMouseButtonDown(int button) {
  const Touch* first = button == 0 ? FirstFinger() : nullptr;
  return first && first->down;
}

bool Input::GetMouseButton(int button) {
  const Touch* first = button == 0 ? FirstFinger() : nullptr;
  return first && !first->up;
}

bool Input::GetMouseButtonUp(int button) {
  const Touch* first = button == 0 ? FirstFinger() : nullptr;
  return first && first->up;
}

Vector3 Input::mousePosition() {
  InputSystem* system = InputSystem::Current();
  return system ? Vector3(system->mousePosition()) : Vector3();
}

bool Input::GetKeyDown(KeyCode key) { return KeyIn(&InputSystem::keysDown, key); }
bool Input::GetKey(KeyCode key) { return KeyIn(&InputSystem::keysHeld, key); }
bool Input::GetKeyUp(KeyCode key) { return KeyIn(&InputSystem::keysUp, key); }

// The first finger counts as a key here, through mouse button 0.
bool Input::anyKeyDown() {
  InputSystem* system = InputSystem::Current();
  return system && (!system->keysDown().empty() || GetMouseButtonDown(0));
}

bool Input::anyKey() {
  InputSystem* system = InputSystem::Current();
  return system && (!system->keysHeld().empty() || GetMouseButton(0));
}

}  // namespace engine
