/*
 * Opening the panel either closes it at once, when the saved flag is 1, or fades its background in
 * by coroutine. Both buttons' paths end in ClosePanel.
 */
#include "game/hud/ReviewCallPanel.h"

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/hud/InAppReviewManager.h"

using namespace engine;

namespace quiver {

void ReviewCallPanel::OnEnable() {
  if (PlayerPrefs::GetInt(kMadeReviewKey, 0) == 1) {
    ClosePanel();
    return;
  }
  if (CanvasGroup* background = backgroundCanvasGroup.get()) {
    background->gameObject()->SetActive(true);
    background->SetAlpha(0.f);
    StartRoutine(FadeIn(), "ReviewFade");
  }
}

Routine ReviewCallPanel::FadeIn() {
  for (float t = 0.f; t < kFadeDuration; t += Time::deltaTime()) {
    // The group is fetched anew each frame, as it may vanish between frames.
    if (CanvasGroup* background = backgroundCanvasGroup.get()) background->SetAlpha(t / kFadeDuration);
    co_await NextFrame{};
  }
  // The loop's last alpha is below 1, so the end value is set here.
  if (CanvasGroup* background = backgroundCanvasGroup.get()) background->SetAlpha(1.f);
}

void ReviewCallPanel::CallReview() {
  if (InAppReviewManager* reviews = InAppReviewManager::Instance.get()) reviews->RequestReview();
  // Records the tap, not the store's answer, which comes later.
  PlayerPrefs::SetInt(kMadeReviewKey, 1);
  ClosePanel();
}

void ReviewCallPanel::ClosePanel() {
  if (CanvasGroup* background = backgroundCanvasGroup.get()) background->gameObject()->SetActive(false);
  gameObject()->SetActive(false);
}

}  // namespace quiver
