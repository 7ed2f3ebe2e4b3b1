#pragma once
// Making and controlling tweens. Every factory returns a TweenRef (empty, with a log line, when no
// engine runs or the object is null); set it up with the fluent setters, e.g.
//   Tweens::Move(transform, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
// Tweens start on the next pass of their update type (Normal by default), with ease OutQuad,
// one loop and autokill on. Transform tweens have the transform as their target: they die with
// it. Durations in seconds, angles in degrees.
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/SequenceRef.h"
#include "engine/tween/TweenRef.h"
#include "engine/tween/ValueTweener.h"

namespace engine {

class Tweens {
 public:
  template <class T>
  using Getter = std::type_identity_t<std::function<T()>>;
  template <class T>
  using Setter = std::type_identity_t<std::function<void(T)>>;

  // --- any value (float, int, Vector2, Vector3, Vector4, Quaternion, Color) ---
  // The getter runs once, when the tween starts; the setter on every step.
  template <Tweenable T>
  static TweenRef To(Getter<T> getter, Setter<T> setter, T endValue, float duration) {
    return Register(std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), endValue, duration));
  }
  // The same tween bound to `target`: once the target is destroyed the tween is killed and neither
  // getter nor setter runs again, so they may use the target freely. This is the way to tween
  // a field of any component: pass the component (or its GameObject) as the target.
  template <Tweenable T>
  static TweenRef To(Object* target, Getter<T> getter, Setter<T> setter, T endValue, float duration) {
    return To<T>(std::move(getter), std::move(setter), endValue, duration).SetTarget(target);
  }
  // Only the alpha of a colour value (fades of graphics and materials).
  static TweenRef ToAlpha(Object* target, Getter<Color> getter, Setter<Color> setter, float endAlpha, float duration);
  // A float that belongs to nobody: from -> to, handed to onValue on every step.
  static TweenRef Virtual(float from, float to, float duration, std::function<void(float)> onValue);

  // --- transform: position ---
  static TweenRef Move(Transform* transform, Vector3 endValue, float duration);
  static TweenRef MoveX(Transform* transform, float endValue, float duration);
  static TweenRef MoveY(Transform* transform, float endValue, float duration);
  static TweenRef MoveZ(Transform* transform, float endValue, float duration);
  static TweenRef LocalMove(Transform* transform, Vector3 endValue, float duration);
  static TweenRef LocalMoveX(Transform* transform, float endValue, float duration);
  static TweenRef LocalMoveY(Transform* transform, float endValue, float duration);
  static TweenRef LocalMoveZ(Transform* transform, float endValue, float duration);
  // World position to endValue while hopping numJumps times jumpPower high (see JumpTweener).
  static TweenRef Jump(Transform* transform, Vector3 endValue, float jumpPower, int numJumps, float duration);
  static TweenRef LocalJump(Transform* transform, Vector3 endValue, float jumpPower, int numJumps, float duration);

  // --- transform: rotation ---
  static TweenRef Rotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
  static TweenRef LocalRotate(Transform* transform, Vector3 endEuler, float duration,
                              RotateMode mode = RotateMode::Fast);
  static TweenRef RotateQuaternion(Transform* transform, Quaternion endValue, float duration);
  // A rotation to Euler angles read by `mode`, of any rotation reached through a getter and setter.
  static TweenRef RotateWith(Object* target, Getter<Quaternion> getter, Setter<Quaternion> setter, Vector3 endEuler,
                             float duration, RotateMode mode);
  static TweenRef LocalRotateQuaternion(Transform* transform, Quaternion endValue, float duration);
  // Turns to face `towards` (a world point, as seen from where the transform is now).
  static TweenRef LookAt(Transform* transform, Vector3 towards, float duration, Vector3 up = Vector3::up());

  // --- transform: scale (local) ---
  static TweenRef Scale(Transform* transform, Vector3 endValue, float duration);
  static TweenRef Scale(Transform* transform, float endValue, float duration);
  static TweenRef ScaleX(Transform* transform, float endValue, float duration);
  static TweenRef ScaleY(Transform* transform, float endValue, float duration);
  static TweenRef ScaleZ(Transform* transform, float endValue, float duration);

  // --- transform: punches and shakes (local values; they end where they started) ---
  // vibrato: swings per second of duration; elasticity 0..1: how far each swing goes back past
  // the start (1: as far as forwards, 0: not past the start).
  static TweenRef PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                                float elasticity = 1.0f);
  // punch in Euler degrees.
  static TweenRef PunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                                float elasticity = 1.0f);
  static TweenRef PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                             float elasticity = 1.0f);
  // strength per axis (units, degrees or scale); randomness 0..180 degrees of direction change.
  static TweenRef ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                                float randomness = 90.0f, bool fadeOut = true);
  static TweenRef ShakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                                float randomness = 90.0f, bool fadeOut = true);
  static TweenRef ShakeRotation(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                                float randomness = 90.0f, bool fadeOut = true);
  static TweenRef ShakeRotation(Transform* transform, float duration, float strength = 90.0f, int vibrato = 10,
                                float randomness = 90.0f, bool fadeOut = true);
  static TweenRef ShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90.0f, bool fadeOut = true);
  static TweenRef ShakeScale(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                             float randomness = 90.0f, bool fadeOut = true);

  // --- sequences ---
  static SequenceRef Sequence();

  // --- control of the running (top-level) tweens; each returns how many it reached ---
  // By exact target (a transform tween's target is its Transform, not its GameObject).
  static int Kill(const Object* target, bool complete = false);
  static int Kill(int id, bool complete = false);
  static int Kill(std::string_view id, bool complete = false);
  static int KillAll(bool complete = false);
  static int Complete(const Object* target);
  static int Complete(int id);
  static int Complete(std::string_view id);
  static int CompleteAll();
  // Has an active tween (with alsoPlaying: one that is playing, not paused or waiting done).
  static bool IsTweening(const Object* target, bool alsoPlaying = false);
  static bool IsTweening(int id, bool alsoPlaying = false);
  static bool IsTweening(std::string_view id, bool alsoPlaying = false);
  static int TotalActiveTweens();
  static int TotalPlayingTweens();

 private:
  static TweenRef Register(std::shared_ptr<Tween> tween);
};

}  // namespace engine
