#pragma once
// One thing that happens to the input devices, as a script or a window reports it.
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

struct InputEvent {
  enum class Type { FingerDown, FingerMove, FingerUp, FingerCancel, KeyDown, KeyUp };
  Type type = Type::FingerDown;
  int fingerId = 0;
  Vector2 position;  // screen pixels; FingerDown and FingerMove only
  KeyCode key = KeyCode::None;

  static InputEvent FingerDown(Vector2 position, int fingerId = 0) { return {Type::FingerDown, fingerId, position, KeyCode::None}; }
  static InputEvent FingerMove(Vector2 position, int fingerId = 0) { return {Type::FingerMove, fingerId, position, KeyCode::None}; }
  static InputEvent FingerUp(int fingerId = 0) { return {Type::FingerUp, fingerId, {}, KeyCode::None}; }
  static InputEvent FingerCancel(int fingerId = 0) { return {Type::FingerCancel, fingerId, {}, KeyCode::None}; }
  static InputEvent KeyDown(KeyCode key) { return {Type::KeyDown, 0, {}, key}; }
  static InputEvent KeyUp(KeyCode key) { return {Type::KeyUp, 0, {}, key}; }

  bool isFinger() const { return type != Type::KeyDown && type != Type::KeyUp; }
};

}  // namespace engine
