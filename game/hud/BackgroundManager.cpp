#include "game/hud/BackgroundManager.h"

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

using namespace engine;

namespace quiver {

void BackgroundManager::Awake() {
  SetI(this);
  BackgroundFastSet(true);
}

void BackgroundManager::FastSet(CanvasGroup* canvasGroup, bool fadeIn) {
  if (!canvasGroup) {
    Log::Warning("BackgroundManager.FastSet: no canvas group");
    return;
  }
  canvasGroup->SetAlpha(fadeIn ? 1.f : 0.f);
  canvasGroup->SetBlocksRaycasts(fadeIn);
}

void BackgroundManager::BackgroundFastSet(bool fadeIn) { FastSet(backgroundCanvasGroup.get(), fadeIn); }

void BackgroundManager::SlowSet(CanvasGroup* canvasGroup, bool fadeIn, std::function<void()> onEnd,
                                float customDuration) {
  if (!canvasGroup) {
    // Callers wait on the end (the scene reload does): without a group there is nothing to fade.
    Log::Warning("BackgroundManager.SlowSet: no canvas group; ending at once");
    if (onEnd) onEnd();
    return;
  }
  // A group takes taps while it fades in and once opaque; fading out or clear, taps pass through.
  canvasGroup->SetBlocksRaycasts(fadeIn);
  const int64_t key = canvasGroup->GetInstanceID();
  if (auto it = fades_.find(key); it != fades_.end()) {
    StopRoutine(it->second);
    fades_.erase(it);
  }
  const float duration = customDuration >= 0.f ? customDuration : (fadeIn ? fadeInDur : fadeOutDur);
  RoutineHandle handle = StartRoutine(
      Fade(Ref<BackgroundManager>(this), Ref<CanvasGroup>(canvasGroup), fadeIn, duration, std::move(onEnd)), "Fade");
  // A zero-length fade ends inside the call; only a fade still running is kept.
  if (handle.IsRunning()) fades_[key] = handle;
}

void BackgroundManager::BackgroundSlowSet(bool fadeIn, std::function<void()> onEnd) {
  SlowSet(backgroundCanvasGroup.get(), fadeIn, std::move(onEnd), -1.f);
}

bool BackgroundManager::IsFading(const CanvasGroup* canvasGroup) const {
  if (!canvasGroup) return false;
  auto it = fades_.find(canvasGroup->GetInstanceID());
  return it != fades_.end() && it->second.IsRunning();
}

Routine BackgroundManager::Fade(Ref<BackgroundManager> self, Ref<CanvasGroup> group, bool fadeIn, float duration,
                                std::function<void()> onEnd) {
  const int64_t key = group->GetInstanceID();
  const float from = fadeIn ? 0.f : 1.f;
  const float to = fadeIn ? 1.f : 0.f;
  const AnimationCurve& curve = fadeIn ? self->fadeInCurve : self->fadeOutCurve;
  const float a = group->alpha();
  // Start where the group stands, so a half-visible group finishes in the remaining share.
  float timer = fadeIn ? a * duration : (1.f - a) * duration;
  while (timer < duration) {
    timer += Time::deltaTime();  // the first step already counts its own frame
    if (timer >= duration) break;  // the target alpha is set in the frame that reaches it
    const float t = std::clamp(curve.Evaluate(std::clamp(timer / duration, 0.f, 1.f)), 0.f, 1.f);
    group->SetAlpha(from + (to - from) * t);
    co_await WaitForEndOfFrame{};
    if (!self) co_return;
    if (!group) {
      Log::Warning("BackgroundManager: a fading canvas group was destroyed; its fade ends without its callback");
      self->fades_.erase(key);
      co_return;
    }
  }
  group->SetAlpha(to);
  // The entry goes before the callback: a callback that starts a new fade of the group keeps it.
  self->fades_.erase(key);
  if (onEnd) onEnd();
}

}  // namespace quiver

