/*
 * Shows one offer as a panel that scales in over a fading background and routes its rewarded
 * button to a reward or a failure text. Awake wires the buttons. A success passes through
 * OnRewardTaken to RewardRoutine, which grants the reward before hiding; a failed watch shows its
 * message and hides without granting.
 */
#include "game/rewards/RewardedOfferPopup.h"

#include <algorithm>

#include "core/ui/CanvasMessageText.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/EaseFunctions.h"

using namespace engine;

namespace quiver {

void RewardedOfferPopup::Awake() {
  // The callbacks hold a Ref and test it, so a call that arrives after this popup is gone does
  // nothing.
  Ref<RewardedOfferPopup> self(this);
  if (GenericRewardedButton* button = rewardedButton.get()) {
    button->successAction = [self] {
      if (self) self->OnRewardTaken();
    };
    button->watchFailAction = [self] {
      if (self) self->OnWatchFailed();
    };
  }
  if (Button* close = closeButton.get()) close->onClick.Add(this, [self] {
      if (self) self->HidePopup();
    });
}

bool RewardedOfferPopup::CheckConditions() {
  RewardedOfferPopupSpecifics* specifics = rewardedOfferPopupSpecifics.get();
  // An offer without specifics has no condition of its own and counts as eligible.
  return !specifics || specifics->CheckConditions();
}

void RewardedOfferPopup::ShowPopup() {
  if (GameObject* panel = panelObject.get()) panel->SetActive(true);
  if (CanvasGroup* background = backgroundCanvasGroup.get()) {
    background->gameObject()->SetActive(true);
    background->SetAlpha(0.f);
  }
  StopRoutine(showRoutine_);
  showRoutine_ = StartRoutine(ShowRoutine(), "ShowPopup");
  if (RewardedOfferPopupSpecifics* specifics = rewardedOfferPopupSpecifics.get()) specifics->OnPopupShowSpecific();
}

Routine RewardedOfferPopup::ShowRoutine() {
  GameObject* panel = panelObject.get();
  Transform* content = panel && panel->transform()->childCount() > 0 ? panel->transform()->GetChild(0) : nullptr;
  const Vector3 scale = content ? content->localScale() : Vector3::one();
  for (float t = 0.f;; t += Time::deltaTime()) {
    // k stops at the duration while t may overshoot: at t = 1.02, k is 1 and the alpha ends at
    // exactly 1. The exit test comes after the values are applied, or that last pass would be
    // lost.
    const float k = std::min(t, kFadeDuration);
    if (CanvasGroup* background = backgroundCanvasGroup.get()) background->SetAlpha(k / kFadeDuration);
    // content is a raw pointer kept across frames, so the panel's Ref is tested again before each
    // use.
    if (content && panelObject) {
      const float e = EaseFunctions::Evaluate(Ease::OutBack, k, kFadeDuration);
      content->SetLocalScale(scale * (0.1f + 0.9f * e));
    }
    if (t >= kFadeDuration) break;
    co_await NextFrame{};
  }
}

void RewardedOfferPopup::HidePopup() {
  if (CanvasGroup* background = backgroundCanvasGroup.get()) background->gameObject()->SetActive(false);
  if (GameObject* panel = panelObject.get()) panel->SetActive(false);
}

void RewardedOfferPopup::OnRewardTaken() {
  StopRoutine(rewardTakenRoutine);
  rewardTakenRoutine = StartRoutine(RewardRoutine(), "RewardTaken");
}

Routine RewardedOfferPopup::RewardRoutine() {
  // The grant waits a frame, so it runs after the button's success callback has returned.
  co_await NextFrame{};
  if (RewardedOfferPopupSpecifics* specifics = rewardedOfferPopupSpecifics.get()) specifics->OnRewardGranted();
  if (onRewardTaken) onRewardTaken();
  HidePopup();
}

void RewardedOfferPopup::OnWatchFailed() {
  if (CanvasMessageText* messages = CanvasMessageText::instance.get()) messages->CreateText(kWatchFailedText, 2.f);
  HidePopup();
}

}  // namespace quiver
