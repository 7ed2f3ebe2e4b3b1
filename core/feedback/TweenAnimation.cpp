/*
 * Turns the settings of a TweenAnimation component into a running tween on an object given by the
 * caller. CreateTween checks its inputs, picks the duration and calls Build, which selects the
 * tween for animationType and returns an empty reference when the new target does not fit.
 * CreateTween then applies the settings that do not depend on the type, such as direction, delay,
 * loops, ease and callbacks, and stores the result in the shared tween field. Build, ColorOf and
 * ExpectedTargetType all read the same type fields, so a new animation type or target kind has to
 * be added to each switch that concerns it.
 */
#include "core/feedback/TweenAnimation.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace quiver {

std::string_view TweenTargetTypeName(TweenTargetType type) {
  switch (type) {
    case TweenTargetType::Unset: return "Unset";
    case TweenTargetType::Transform: return "Transform";
    case TweenTargetType::Camera: return "Camera";
    case TweenTargetType::Light: return "Light";
    case TweenTargetType::SpriteRenderer: return "SpriteRenderer";
    case TweenTargetType::Renderer: return "Renderer";
    case TweenTargetType::Image: return "Image";
    case TweenTargetType::Text: return "Text";
    case TweenTargetType::CanvasGroup: return "CanvasGroup";
    case TweenTargetType::RectTransform: return "RectTransform";
  }
  // Reached when the value matches no enumerator, for example a number cast to the enum.
  return "Unset";
}

// Most types fix the kind by themselves. The result feeds the error text in CreateTween and the
// list that TweenController returns.
TweenTargetType TweenAnimation::ExpectedTargetType() const {
  switch (animationType) {
    case TweenAnimationType::Move:
    case TweenAnimationType::LocalMove:
    case TweenAnimationType::Rotate:
    case TweenAnimationType::LocalRotate:
    case TweenAnimationType::Scale:
    case TweenAnimationType::PunchPosition:
    case TweenAnimationType::PunchRotation:
    case TweenAnimationType::PunchScale:
    case TweenAnimationType::ShakePosition:
    case TweenAnimationType::ShakeRotation:
    case TweenAnimationType::ShakeScale: return TweenTargetType::Transform;
    case TweenAnimationType::CameraAspect:
    case TweenAnimationType::CameraBackgroundColor:
    case TweenAnimationType::CameraFieldOfView:
    case TweenAnimationType::CameraOrthoSize:
    case TweenAnimationType::CameraPixelRect:
    case TweenAnimationType::CameraRect: return TweenTargetType::Camera;
    case TweenAnimationType::Text: return TweenTargetType::Text;
    case TweenAnimationType::UIWidthHeight: return TweenTargetType::RectTransform;
    // Colour and fade work on several kinds of object, so the chosen targetType decides, just as
    // it does in Build.
    case TweenAnimationType::Color:
    case TweenAnimationType::Fade:
    case TweenAnimationType::None: return targetType;
  }
  return targetType;
}

namespace {

std::string ObjectName(const Component* c) { return c && c->gameObject() ? c->gameObject()->name() : "(none)"; }

// The transform of a target given as any component of the object.
Transform* AsTransform(Component* c) {
  // A Transform passed in is used directly; for another component, the transform of its object is
  // used, so transform tweens accept any component.
  if (auto* t = dynamic_cast<Transform*>(c)) return t;
  return c ? c->transform() : nullptr;
}

// Packs a rectangle as x, y, width, height so that it can be tweened as one vector. FromV4 must
// unpack in the same order.
Vector4 ToV4(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
Rect FromV4(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

// Colour and alpha access of the kinds that carry a colour.
struct ColorAccess {
  std::function<Color()> get;
  std::function<void(Color)> set;
};

// Fills out with a getter and a setter for the colour and returns true. When the component is not
// of the given kind it returns false and leaves out untouched, and Build then returns an empty
// tween.
bool ColorOf(Component* c, TweenTargetType kind, ColorAccess& out) {
  switch (kind) {
    case TweenTargetType::SpriteRenderer:
      if (auto* s = dynamic_cast<SpriteRenderer*>(c)) {
        out = {[s] { return s->color(); }, [s](Color v) { s->SetColor(v); }};
        return true;
      }
      return false;
    case TweenTargetType::Renderer:
      if (auto* r = dynamic_cast<Renderer*>(c)) {
        // Without a shared material there is no colour to animate, so this is tested before
        // material() is called.
        if (!r->sharedMaterial()) return false;
        auto m = r->material();
        out = {[m] { return m->color(); }, [m](Color v) { m->SetMainColor(v); }};
        return true;
      }
      return false;
    // Both kinds go through Graphic, so the cast accepts any Graphic and does not tell an image
    // from a text.
    case TweenTargetType::Image:
    case TweenTargetType::Text:
      if (auto* g = dynamic_cast<Graphic*>(c)) {
        out = {[g] { return g->color(); }, [g](Color v) { g->SetColor(v); }};
        return true;
      }
      return false;
    case TweenTargetType::Light:
      if (auto* l = dynamic_cast<Light*>(c)) {
        out = {[l] { return l->color(); }, [l](Color v) { l->SetColor(v); }};
        return true;
      }
      return false;
    // Kinds without a colour end here. CanvasGroup is among them, which is why Build handles its
    // alpha separately.
    default: return false;
  }
}

}  // namespace

TweenRef TweenAnimation::CreateTween(Component* newTarget, float magnitude, float customDuration) {
  // The template's own target is merely required to exist; the tween is built on newTarget. The
  // early returns hand back the last tween built, so a non-empty result does not prove that this
  // call succeeded.
  if (!newTarget || !target) {
    Log::Warning("TweenAnimation.CreateTween: nothing to animate on " + ObjectName(this) +
                 (newTarget ? " (the template has no target of its own)" : " (no new target given)"));
    return tween;
  }
  // Zero is a real duration and a negative value selects the template's own: with duration 1,
  // passing -1 gives 1 and passing 0 gives 0.
  const float dur = customDuration >= 0.f ? customDuration : duration;
  TweenRef built = Build(newTarget, magnitude, dur);
  if (!built) {
    Log::Error("TweenAnimation.CreateTween: " + ObjectName(newTarget) + " is not a " +
               std::string(TweenTargetTypeName(ExpectedTargetType())) + " target for the template on " +
               ObjectName(this));
    return tween;
  }

  // The relative flag is passed to From when the tween runs backwards, and SetRelative is called
  // just for the forward case.
  if (isFrom)
    built.From(isRelative);
  else if (isRelative)
    built.SetRelative(true);
  // Ties the tween to the animated object, not to the object that holds the template.
  built.SetTarget(newTarget->gameObject());
  built.SetDelay(delay);
  built.SetLoops(loops, loopType);
  built.SetAutoKill(autoKill);
  if (isSpeedBased) built.SetSpeedBased(true);
  if (useEaseCurve)
    built.SetEase(easeCurve);
  else
    built.SetEase(easeType);
  if (!id.empty()) built.SetId(id);
  built.SetUpdate(isIndependentUpdate);
  // Callbacks reach this component through a Ref: the tween may outlive the template object.
  Ref<TweenAnimation> self(this);
  // The hasOn flags are read once, here, so changing one later does not affect a tween already
  // built. The events are looked up at each call, so listeners added afterwards are still reached.
  if (hasOnStart) built.OnStart([self] { if (self) self->onStart.Invoke(); });
  if (hasOnUpdate) built.OnUpdate([self] { if (self) self->onUpdate.Invoke(); });
  if (hasOnStepComplete) built.OnStepComplete([self] { if (self) self->onStepComplete.Invoke(); });
  if (hasOnComplete) built.OnComplete([self] { if (self) self->onComplete.Invoke(); });
  if (autoPlay)
    built.Play();
  else
    built.Pause();
  // Replaces the reference alone; a tween built earlier is not stopped by this.
  tween = built;
  return tween;
}

// Expects a non-null component, which CreateTween has checked. The magnitude multiplies the end
// value itself: an endValueV3 of (0, 2, 0) with magnitude 1.5 becomes (0, 3, 0), which for a
// non-relative move is a different destination, not a faster motion.
TweenRef TweenAnimation::Build(Component* c, float mag, float dur) {
  const Vector3 v3 = endValueV3 * mag;
  const float f = endValueFloat * mag;
  switch (animationType) {
    case TweenAnimationType::Move: return Tweens::Move(AsTransform(c), v3, dur);
    case TweenAnimationType::LocalMove: return Tweens::LocalMove(AsTransform(c), v3, dur);
    case TweenAnimationType::Rotate: return Tweens::Rotate(AsTransform(c), v3, dur, rotateMode);
    case TweenAnimationType::LocalRotate: return Tweens::LocalRotate(AsTransform(c), v3, dur, rotateMode);
    case TweenAnimationType::Scale: return Tweens::Scale(AsTransform(c), v3, dur);
    case TweenAnimationType::PunchPosition:
      return Tweens::PunchPosition(AsTransform(c), v3, dur, vibrato, elasticity);
    case TweenAnimationType::PunchRotation:
      return Tweens::PunchRotation(AsTransform(c), v3, dur, vibrato, elasticity);
    case TweenAnimationType::PunchScale: return Tweens::PunchScale(AsTransform(c), v3, dur, vibrato, elasticity);
    // The shake calls take the duration before the strength, the reverse of the punch calls above.
    case TweenAnimationType::ShakePosition:
      return Tweens::ShakePosition(AsTransform(c), dur, v3, vibrato, randomness, fadeOut);
    case TweenAnimationType::ShakeRotation:
      return Tweens::ShakeRotation(AsTransform(c), dur, v3, vibrato, randomness, fadeOut);
    case TweenAnimationType::ShakeScale:
      return Tweens::ShakeScale(AsTransform(c), dur, v3, vibrato, randomness, fadeOut);
    case TweenAnimationType::Color: {
      ColorAccess access;
      if (!ColorOf(c, targetType, access)) return {};
      return Tweens::To<Color>(c, access.get, access.set, endValueColor, dur);
    }
    case TweenAnimationType::Fade: {
      // Must come before ColorOf, which rejects this kind.
      if (targetType == TweenTargetType::CanvasGroup) {
        auto* g = dynamic_cast<CanvasGroup*>(c);
        if (!g) return {};
        return Tweens::To<float>(c, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, f, dur);
      }
      // Must also come before ColorOf, which accepts a light and would lead to its colour's alpha
      // being tweened instead of its intensity.
      if (targetType == TweenTargetType::Light) {
        // A light fades by its intensity.
        auto* l = dynamic_cast<Light*>(c);
        if (!l) return {};
        return Tweens::To<float>(c, [l] { return l->intensity(); }, [l](float i) { l->SetIntensity(i); }, f, dur);
      }
      ColorAccess access;
      if (!ColorOf(c, targetType, access)) return {};
      return Tweens::ToAlpha(c, access.get, access.set, f, dur);
    }
    case TweenAnimationType::Text: {
      auto* t = dynamic_cast<Text*>(c);
      if (!t) return {};
      // Types the end text out character by character.
      const std::string text = endValueString;
      // Tweens a progress value from 0 to 1 rather than the text. The setter holds its own copy of
      // the end text, so later edits of endValueString do not reach a running tween. The magnitude
      // plays no part.
      return Tweens::To<float>(
          c, [] { return 0.f; },
          [t, text](float p) {
            // With a text of size 8, progress 0.7 gives 5.6, rounded to 6. An ease can overshoot
            // the 0 to 1 range: 1.1 gives 9, which is clamped to 8, and a negative count would
            // become a huge size_t without the clamp.
            const auto n = static_cast<size_t>(Mathf::Clamp(Mathf::RoundToInt(p * static_cast<float>(text.size())), 0,
                                                            static_cast<int>(text.size())));
            t->SetText(text.substr(0, n));
          },
          1.f, dur);
    }
    case TweenAnimationType::CameraAspect:
    case TweenAnimationType::CameraFieldOfView:
    case TweenAnimationType::CameraOrthoSize:
    case TweenAnimationType::CameraBackgroundColor:
    case TweenAnimationType::CameraRect:
    case TweenAnimationType::CameraPixelRect: {
      // One cast serves all six camera types; the inner switch then picks the property.
      auto* cam = dynamic_cast<Camera*>(c);
      if (!cam) return {};
      switch (animationType) {
        case TweenAnimationType::CameraAspect:
          return Tweens::To<float>(c, [cam] { return cam->aspect(); }, [cam](float v) { cam->SetAspect(v); }, f, dur);
        case TweenAnimationType::CameraFieldOfView:
          return Tweens::To<float>(c, [cam] { return cam->fieldOfView(); }, [cam](float v) { cam->SetFieldOfView(v); },
                                   f, dur);
        case TweenAnimationType::CameraOrthoSize:
          return Tweens::To<float>(c, [cam] { return cam->orthographicSize(); },
                                   [cam](float v) { cam->SetOrthographicSize(v); }, f, dur);
        case TweenAnimationType::CameraBackgroundColor:
          return Tweens::To<Color>(c, [cam] { return cam->backgroundColor(); },
                                   [cam](Color v) { cam->SetBackgroundColor(v); }, endValueColor, dur);
        case TweenAnimationType::CameraRect:
          return Tweens::To<Vector4>(c, [cam] { return ToV4(cam->rect()); },
                                     [cam](Vector4 v) { cam->SetRect(FromV4(v)); }, ToV4(endValueRect), dur);
        // CameraPixelRect is the one type left for this branch.
        default: {
          // The camera keeps a normalised rect: pixels are turned into screen fractions.
          const float w = static_cast<float>(Screen::width() > 0 ? Screen::width() : 1);
          const float h = static_cast<float>(Screen::height() > 0 ? Screen::height() : 1);
          // On a 1920 by 1080 screen, the pixel rect (480, 0, 960, 1080) becomes (0.25, 0, 0.5,
          // 1).
          const Vector4 end{endValueRect.x / w, endValueRect.y / h, endValueRect.width / w, endValueRect.height / h};
          return Tweens::To<Vector4>(c, [cam] { return ToV4(cam->rect()); },
                                     [cam](Vector4 v) { cam->SetRect(FromV4(v)); }, end, dur);
        }
      }
    }
    case TweenAnimationType::UIWidthHeight: {
      // Accepts the RectTransform itself or another component of an object that has one.
      auto* rt = dynamic_cast<RectTransform*>(c);
      if (!rt) rt = c->GetComponent<RectTransform>();
      if (!rt) return {};
      return Tweens::To<Vector2>(c, [rt] { return rt->sizeDelta(); }, [rt](Vector2 v) { rt->SetSizeDelta(v); },
                                 endValueV2 * mag, dur);
    }
    // An empty result makes CreateTween log an error and keep the previous tween.
    case TweenAnimationType::None: return {};
  }
  return {};
}

}  // namespace quiver
