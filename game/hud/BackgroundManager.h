#pragma once
// Canvas-group fades: the full-screen cover that hides every scene load, and any other panel group
// given to it. One fade per group at a time: a new fade of a group replaces its running one.
// A group takes taps (blocksRaycasts) only while it fades in or is opaque: set clear, or from the
// moment it starts fading out, taps reach what is under it.
#include <functional>
#include <map>

#include "core/base/Singleton.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/CanvasGroup.h"

namespace quiver {

class BackgroundManager : public Singleton<BackgroundManager> {
 public:
  engine::Ref<engine::CanvasGroup> backgroundCanvasGroup;  // the cover
  float fadeInDur = 0.8f;   // seconds
  float fadeOutDur = 0.8f;  // seconds
  // Both rise from 0 to 1 over 0..1: the share of the way from the start alpha to the target.
  engine::AnimationCurve fadeInCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::AnimationCurve fadeOutCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);

  // Alpha 1 (fadeIn) or 0 at once. A running fade of the group is not stopped.
  void FastSet(engine::CanvasGroup* canvasGroup, bool fadeIn);
  void BackgroundFastSet(bool fadeIn);
  // Fades the group to 1 (fadeIn) or 0 over customDuration seconds, or the default duration of
  // that direction when customDuration is negative; a half-way group takes the remaining share.
  // onEnd runs once the target alpha is set; not when the fade is replaced or the group dies.
  void SlowSet(engine::CanvasGroup* canvasGroup, bool fadeIn, std::function<void()> onEnd = nullptr,
               float customDuration = -1.f);
  void BackgroundSlowSet(bool fadeIn, std::function<void()> onEnd = nullptr);

  bool IsFading(const engine::CanvasGroup* canvasGroup) const;

 protected:
  // A new scene starts covered.
  void Awake() override;

 private:
  static engine::Routine Fade(engine::Ref<BackgroundManager> self, engine::Ref<engine::CanvasGroup> group, bool fadeIn,
                              float duration, std::function<void()> onEnd);
  // The running fade of each group, by the group's instance id.
  std::map<int64_t, engine::RoutineHandle> fades_;
};

}  // namespace quiver
