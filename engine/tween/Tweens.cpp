/*
 * Builds ready-made tweens for transforms and values, and finds running tweens by target or id. A
 * factory checks its input, wraps the property in a getter and a setter, hands the tween to the
 * current TweenManager and returns a weak handle. With bad input or no manager it returns an empty
 * handle, on which further chained calls do nothing. The control functions at the end pass a
 * predicate to the manager, which applies it to active top-level tweens, so tweens nested in a
 * sequence are not found one by one.
 */
#include "engine/tween/Tweens.h"

#include "engine/log/Log.h"
#include "engine/tween/JumpTweener.h"
#include "engine/tween/OffsetTweener.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Tests for null before asking whether the transform is alive; what is only used to word the
// warning.
bool Check(const Transform* transform, const char* what) {
  if (transform && transform->IsAlive()) return true;
  Log::Warning(std::string("Tween: ") + what + " of a missing transform is not made");
  return false;
}

// One float component of a Vector3 read/written through a whole-vector accessor.
template <class Get, class Set>
TweenRef AxisTween(Transform* t, int axis, float endValue, float duration, Get get, Set set) {
  return Tweens::To<float>(
      t, [t, axis, get] { return (t->*get)()[axis]; },
      [t, axis, get, set](float v) {
        // The whole vector is read again on each step and one component replaced, so tweens on
        // different axes can run together: (1, 2, 3) with axis 1 and v = 5 becomes (1, 5, 3).
        Vector3 value = (t->*get)();
        value[axis] = v;
        (t->*set)(value);
      },
      endValue, duration);
}

// A null target matches nothing; otherwise it would match every tween that has no target.
bool SameTarget(const Tween& tween, const Object* target) { return target && tween.target() == target; }
// The flag is needed because intId() is 0 for tweens that were never given an id.
bool SameId(const Tween& tween, int id) { return tween.hasIntId() && tween.intId() == id; }
// String and int ids are stored apart, so a tween can carry both and be found by either.
bool SameId(const Tween& tween, std::string_view id) { return tween.stringId() && *tween.stringId() == id; }

}  // namespace

TweenRef Tweens::Register(std::shared_ptr<Tween> tween) {
  TweenManager* manager = TweenManager::Current();
  if (!manager) return {};
  // The weak handle is taken before the move below empties the pointer.
  TweenRef ref(tween);
  manager->Add(std::move(tween));
  return ref;
}

TweenRef Tweens::ToAlpha(Object* target, Getter<Color> getter, Setter<Color> setter, float endAlpha, float duration) {
  if (!getter || !setter) {
    Log::Warning("Tween: a fade needs both a getter and a setter");
    return {};
  }
  return To<float>(
      target, [getter] { return getter().a; },
      [getter, setter](float a) {
        Color c = getter();
        c.a = a;
        setter(c);
      },
      endAlpha, duration);
}

TweenRef Tweens::Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
  if (!onValue) {
    Log::Warning("Tween: a virtual tween needs a value callback");
    return {};
  }
  // The getter returns the fixed from value, so the tween has no property to read. It also has no
  // target: it isn't ended by an object's destruction and is reached through its handle or an id.
  return To<float>([from] { return from; }, std::move(onValue), to, duration);
}

// --- position ---

TweenRef Tweens::Move(Transform* t, Vector3 endValue, float duration) {
  // Works on the world position; LocalMove is the counterpart relative to the parent.
  if (!Check(t, "a move")) return {};
  return To<Vector3>(
      t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, endValue, duration);
}
// Writes the full world position with x replaced, so y and z keep whatever they are at that
// moment.
TweenRef Tweens::MoveX(Transform* t, float endValue, float duration) {
  if (!Check(t, "a move")) return {};
  return AxisTween(t, 0, endValue, duration, &Transform::position, &Transform::SetPosition);
}
TweenRef Tweens::MoveY(Transform* t, float endValue, float duration) {
  if (!Check(t, "a move")) return {};
  return AxisTween(t, 1, endValue, duration, &Transform::position, &Transform::SetPosition);
}
TweenRef Tweens::MoveZ(Transform* t, float endValue, float duration) {
  if (!Check(t, "a move")) return {};
  return AxisTween(t, 2, endValue, duration, &Transform::position, &Transform::SetPosition);
}
TweenRef Tweens::LocalMove(Transform* t, Vector3 endValue, float duration) {
  if (!Check(t, "a move")) return {};
  return To<Vector3>(
      t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, endValue, duration);
}
// The axis is the parent's x axis, which differs from the world's when the parent is rotated.
TweenRef Tweens::LocalMoveX(Transform* t, float endValue, float duration) {
  if (!Check(t, "a move")) return {};
  return AxisTween(t, 0, endValue, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}
TweenRef Tweens::LocalMoveY(Transform* t, float endValue, float duration) {
  if (!Check(t, "a move")) return {};
  return AxisTween(t, 1, endValue, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}
TweenRef Tweens::LocalMoveZ(Transform* t, float endValue, float duration) {
  if (!Check(t, "a move")) return {};
  return AxisTween(t, 2, endValue, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}

TweenRef Tweens::Jump(Transform* t, Vector3 endValue, float jumpPower, int numJumps, float duration) {
  if (!Check(t, "a jump")) return {};
  // A jump has its own tween class, so it is registered by hand and the target is set through the
  // returned handle. Without a manager that handle is empty and SetTarget does nothing.
  return Register(std::make_shared<JumpTweener>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); },
                                                endValue, jumpPower, numJumps, duration))
      .SetTarget(t);
}
// The same jump, but read and written relative to the parent, so it follows a moving parent.
TweenRef Tweens::LocalJump(Transform* t, Vector3 endValue, float jumpPower, int numJumps, float duration) {
  if (!Check(t, "a jump")) return {};
  return Register(std::make_shared<JumpTweener>([t] { return t->localPosition(); },
                                                [t](Vector3 v) { t->SetLocalPosition(v); }, endValue, jumpPower,
                                                numJumps, duration))
      .SetTarget(t);
}

// --- rotation ---

TweenRef Tweens::RotateWith(Object* target, Getter<Quaternion> getter, Setter<Quaternion> setter, Vector3 endEuler,
                            float duration, RotateMode mode) {
  // The mode decides which kind of value is blended, and with it the path of the turn.
  switch (mode) {
    case RotateMode::Fast:
      // Quaternions blend along the shortest turn: from 0 to 270 degrees about one axis this goes
      // 90 degrees the other way.
      return To<Quaternion>(target, std::move(getter), std::move(setter), Quaternion::Euler(endEuler), duration);
    case RotateMode::FastBeyond360:
      // Blending the angles themselves keeps full turns: from 0 to 720 about one axis makes two
      // rotations, with 360 at half progress.
      return To<Vector3>(
          target, [getter] { return getter().eulerAngles(); }, [setter](Vector3 e) { setter(Quaternion::Euler(e)); },
          endEuler, duration);
    case RotateMode::WorldAxisAdd:
    case RotateMode::LocalAxisAdd: {
      // The tweened value is the angle added so far; the getter (run once, at the start) records
      // the rotation it is added to.
      auto base = std::make_shared<Quaternion>();
      const bool aboutOwnAxes = mode == RotateMode::LocalAxisAdd;
      return To<Vector3>(
          target,
          [getter, base] {
            *base = getter();
            // The added angle starts at zero, so endEuler is the amount to turn and not a final
            // orientation.
            return Vector3::zero();
          },
          [setter, base, aboutOwnAxes](Vector3 added) {
            const Quaternion turn = Quaternion::Euler(added);
            // The order picks the axes: turn on the right rotates about the object's own axes,
            // turn on the left about the axes of the space the rotation is given in. For
            // LocalRotate that space is the parent's.
            setter(aboutOwnAxes ? *base * turn : turn * *base);
          },
          endEuler, duration);
    }
  }
  // Reached only when mode is none of the values handled above.
  return {};
}

// Supplies the world rotation; the meaning of endEuler depends on mode, as worked out in
// RotateWith.
TweenRef Tweens::Rotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
  if (!Check(t, "a rotation")) return {};
  return RotateWith(
      t, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, endEuler, duration, mode);
}
TweenRef Tweens::LocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
  if (!Check(t, "a rotation")) return {};
  return RotateWith(
      t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, endEuler, duration, mode);
}
// Takes the shortest turn to endValue, like RotateMode::Fast, without going through Euler angles.
TweenRef Tweens::RotateQuaternion(Transform* t, Quaternion endValue, float duration) {
  if (!Check(t, "a rotation")) return {};
  return To<Quaternion>(
      t, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, endValue, duration);
}
TweenRef Tweens::LocalRotateQuaternion(Transform* t, Quaternion endValue, float duration) {
  if (!Check(t, "a rotation")) return {};
  return To<Quaternion>(
      t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, endValue, duration);
}
TweenRef Tweens::LookAt(Transform* t, Vector3 towards, float duration, Vector3 up) {
  if (!Check(t, "a look-at")) return {};
  // The direction is worked out once, from the position at the time of the call. The turn doesn't
  // follow a point that moves later, nor correct itself if the transform moves during the delay or
  // the tween.
  return RotateQuaternion(t, Quaternion::LookRotation(towards - t->position(), up), duration);
}

// --- scale ---

TweenRef Tweens::Scale(Transform* t, Vector3 endValue, float duration) {
  // Scale is local only: the tween reads and writes localScale, so the parent's scale still
  // applies on top.
  if (!Check(t, "a scale")) return {};
  return To<Vector3>(
      t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, endValue, duration);
}
TweenRef Tweens::Scale(Transform* t, float endValue, float duration) {
  // The vector overload does the check for a missing transform.
  return Scale(t, Vector3{endValue, endValue, endValue}, duration);
}
// Only x is replaced on each step, so it can run beside ScaleY and ScaleZ.
TweenRef Tweens::ScaleX(Transform* t, float endValue, float duration) {
  if (!Check(t, "a scale")) return {};
  return AxisTween(t, 0, endValue, duration, &Transform::localScale, &Transform::SetLocalScale);
}
TweenRef Tweens::ScaleY(Transform* t, float endValue, float duration) {
  if (!Check(t, "a scale")) return {};
  return AxisTween(t, 1, endValue, duration, &Transform::localScale, &Transform::SetLocalScale);
}
TweenRef Tweens::ScaleZ(Transform* t, float endValue, float duration) {
  if (!Check(t, "a scale")) return {};
  return AxisTween(t, 2, endValue, duration, &Transform::localScale, &Transform::SetLocalScale);
}

// --- punches and shakes ---

namespace {

// Selects the local property that a punch or shake disturbs.
enum class Channel { Position, Rotation, Scale };

// Common end of the punches and shakes: picks the accessors for the channel, then builds and
// registers a tween that plays the prepared offsets. The callers have already checked t.
TweenRef OffsetTween(Transform* t, Channel channel, std::vector<Vector3> offsets, float duration) {
  OffsetTweener::Getter get;
  OffsetTweener::Setter set;
  switch (channel) {
    case Channel::Position:
      get = [t] { return t->localPosition(); };
      set = [t](Vector3 v) { t->SetLocalPosition(v); };
      break;
    case Channel::Rotation:
      // Rotation is handled as Euler angles because the offsets are Vector3 values, here in
      // degrees per axis.
      get = [t] { return t->localEulerAngles(); };
      set = [t](Vector3 v) { t->SetLocalEulerAngles(v); };
      break;
    case Channel::Scale:
      get = [t] { return t->localScale(); };
      set = [t](Vector3 v) { t->SetLocalScale(v); };
      break;
  }
  TweenManager* manager = TweenManager::Current();
  if (!manager) return {};
  auto tween = std::make_shared<OffsetTweener>(std::move(get), std::move(set), std::move(offsets), duration);
  // Set before the tween is added, so the manager never holds it without its target.
  tween->SetTarget(t);
  TweenRef ref(tween);
  manager->Add(std::move(tween));
  return ref;
}

}  // namespace

// The offsets are computed here, at the call, from the same duration that the tween gets; the two
// must agree for the vibration to fit the running time.
TweenRef Tweens::PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!Check(t, "a punch")) return {};
  return OffsetTween(t, Channel::Position, OffsetTweener::PunchOffsets(punch, duration, vibrato, elasticity), duration);
}
TweenRef Tweens::PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!Check(t, "a punch")) return {};
  return OffsetTween(t, Channel::Rotation, OffsetTweener::PunchOffsets(punch, duration, vibrato, elasticity), duration);
}
// The punch is an offset to the local scale, not a factor.
TweenRef Tweens::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!Check(t, "a punch")) return {};
  return OffsetTween(t, Channel::Scale, OffsetTweener::PunchOffsets(punch, duration, vibrato, elasticity), duration);
}
// strength is given per axis, so a zero component leaves that axis out of the strength.
TweenRef Tweens::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                               bool fadeOut) {
  if (!Check(t, "a shake")) return {};
  return OffsetTween(t, Channel::Position,
                     OffsetTweener::ShakeOffsets(strength, duration, vibrato, randomness, fadeOut), duration);
}
// Uses the same strength on all three axes; the vector overload does the check.
TweenRef Tweens::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                               bool fadeOut) {
  return ShakePosition(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}
// Here strength is in degrees about each axis, since the offsets go to the Euler angles.
TweenRef Tweens::ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                               bool fadeOut) {
  if (!Check(t, "a shake")) return {};
  return OffsetTween(t, Channel::Rotation,
                     OffsetTweener::ShakeOffsets(strength, duration, vibrato, randomness, fadeOut), duration);
}
TweenRef Tweens::ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness,
                               bool fadeOut) {
  return ShakeRotation(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}
// As with the other shakes, the offsets are fixed when the call is made, so a later Restart
// replays the same list.
TweenRef Tweens::ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
  if (!Check(t, "a shake")) return {};
  return OffsetTween(t, Channel::Scale, OffsetTweener::ShakeOffsets(strength, duration, vibrato, randomness, fadeOut),
                     duration);
}
TweenRef Tweens::ShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
  return ShakeScale(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

// --- sequences ---

SequenceRef Tweens::Sequence() {
  TweenManager* manager = TweenManager::Current();
  if (!manager) return {};
  // The class needs its namespace because inside this function the plain name finds the member
  // function Sequence.
  auto sequence = std::make_shared<engine::Sequence>();
  SequenceRef ref(sequence);
  // A new sequence is itself a top-level tween, so the manager advances it and it in turn runs
  // what is put into it.
  manager->Add(std::move(sequence));
  return ref;
}

// --- control ---

namespace {
// Unlike TweenManager::Current this logs no error: killing or asking about tweens without a
// manager is an ordinary case, answered with 0 or false.
TweenManager* Manager() { return EngineContext::Find<TweenManager>(); }
}  // namespace

// Tests the target of the top-level tween only. A tween on this target inside a sequence isn't
// matched; the sequence has to be killed instead.
int Tweens::Kill(const Object* target, bool complete) {
  auto* m = Manager();
  return m ? m->Kill([target](const Tween& t) { return SameTarget(t, target); }, complete) : 0;
}
int Tweens::Kill(int id, bool complete) {
  auto* m = Manager();
  return m ? m->Kill([id](const Tween& t) { return SameId(t, id); }, complete) : 0;
}
// The view is used only while this call runs, so the caller's text needn't live longer.
int Tweens::Kill(std::string_view id, bool complete) {
  auto* m = Manager();
  return m ? m->Kill([id](const Tween& t) { return SameId(t, id); }, complete) : 0;
}
// A sequence counts as one in the result, however many tweens it holds.
int Tweens::KillAll(bool complete) {
  auto* m = Manager();
  return m ? m->Kill([](const Tween&) { return true; }, complete) : 0;
}
// With autokill on, the completed tweens are also killed; those with it off stay at their end.
int Tweens::Complete(const Object* target) {
  auto* m = Manager();
  return m ? m->Complete([target](const Tween& t) { return SameTarget(t, target); }) : 0;
}
int Tweens::Complete(int id) {
  auto* m = Manager();
  return m ? m->Complete([id](const Tween& t) { return SameId(t, id); }) : 0;
}
int Tweens::Complete(std::string_view id) {
  auto* m = Manager();
  return m ? m->Complete([id](const Tween& t) { return SameId(t, id); }) : 0;
}
// Endless tweens are included: each finishes the loop it is in.
int Tweens::CompleteAll() {
  auto* m = Manager();
  return m ? m->Complete([](const Tween&) { return true; }) : 0;
}
// alsoPlaying narrows the search: when true, paused tweens and those resting at their end no
// longer count. A tween in its delay still does.
bool Tweens::IsTweening(const Object* target, bool alsoPlaying) {
  auto* m = Manager();
  return m && m->Count([&](const Tween& t) { return SameTarget(t, target) && (!alsoPlaying || t.IsPlaying()); }) > 0;
}
bool Tweens::IsTweening(int id, bool alsoPlaying) {
  auto* m = Manager();
  return m && m->Count([&](const Tween& t) { return SameId(t, id) && (!alsoPlaying || t.IsPlaying()); }) > 0;
}
bool Tweens::IsTweening(std::string_view id, bool alsoPlaying) {
  auto* m = Manager();
  return m && m->Count([&](const Tween& t) { return SameId(t, id) && (!alsoPlaying || t.IsPlaying()); }) > 0;
}
// Includes paused tweens and completed ones kept by SetAutoKill(false); tweens nested in a
// sequence are left out.
int Tweens::TotalActiveTweens() {
  auto* m = Manager();
  return m ? m->activeCount() : 0;
}
int Tweens::TotalPlayingTweens() {
  auto* m = Manager();
  return m ? m->playingCount() : 0;
}

}  // namespace engine
