/*
 * Builds tweens over UI components, each from a getter, a setter, an end value and a duration. The
 * component is passed first to bind the tween, and both lambdas also capture it as a raw pointer,
 * which is valid only as long as that binding holds.
 */
#pragma once
// Tweens of UI values. Each tween is bound to its component: it dies with it, never touching it after.
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UiTweens {
 public:
  static TweenRef AnchorPos(RectTransform* rect, Vector2 endValue, float duration) {
    return Tweens::To<Vector2>(
        rect, [rect] { return rect->anchoredPosition(); }, [rect](Vector2 v) { rect->SetAnchoredPosition(v); }, endValue,
        duration);
  }
  // The accessors carry the whole colour, so running this beside ColorTo on one graphic makes both
  // write through SetColor.
  static TweenRef Fade(Graphic* graphic, float endAlpha, float duration) {
    return Tweens::ToAlpha(
        graphic, [graphic] { return graphic->color(); }, [graphic](Color c) { graphic->SetColor(c); }, endAlpha, duration);
  }
  // Painting multiplies the group's alpha into what lies below it, so the graphics' own colours
  // stay unchanged.
  static TweenRef Fade(CanvasGroup* group, float endAlpha, float duration) {
    return Tweens::To<float>(
        group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, endAlpha, duration);
  }
  static TweenRef ColorTo(Graphic* graphic, Color endValue, float duration) {
    return Tweens::To<Color>(
        graphic, [graphic] { return graphic->color(); }, [graphic](Color c) { graphic->SetColor(c); }, endValue, duration);
  }
  static TweenRef FillAmount(Image* image, float endValue, float duration) {
    return Tweens::To<float>(
        image, [image] { return image->fillAmount(); }, [image](float f) { image->SetFillAmount(f); }, endValue, duration);
  }
};

}  // namespace engine
