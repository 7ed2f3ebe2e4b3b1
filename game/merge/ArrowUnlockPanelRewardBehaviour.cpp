/*
 * Ties the two outcomes of the rewarded button to the panel. Success starts a routine that gives
 * the bonus one frame later and then closes the panel; failure shows a message and closes it at
 * once.
 */
#include "game/merge/ArrowUnlockPanelRewardBehaviour.h"

#include "core/ui/CanvasMessageText.h"
#include "game/merge/ArrowUnlockPanel.h"
#include "game/merge/ArrowUnlockRewardManager.h"
#include "game/merge/RewardedRequest.h"

using namespace engine;

namespace quiver {

void ArrowUnlockPanelRewardBehaviour::Start() {
  if (!rewardedButton) return;
  // The button keeps these callbacks, so they hold a Ref and do nothing once this behaviour is
  // gone.
  Ref<ArrowUnlockPanelRewardBehaviour> self(this);
  rewardedButton->onSuccess = [self] {
    if (self) self->OnRewardGranted();
  };
  rewardedButton->onWatchFailed = [self] {
    if (self) self->OnWatchFailed();
  };
}

void ArrowUnlockPanelRewardBehaviour::OnRewardGranted() {
  // A second grant before the routine resumes replaces the pending one.
  if (rewardTakenRoutine.IsRunning()) StopRoutine(rewardTakenRoutine);
  rewardTakenRoutine = StartRoutine(RewardTaken(Ref<ArrowUnlockPanelRewardBehaviour>(this)), "RewardTaken");
}

// Static with its own Ref, so it can test after the wait whether the behaviour still exists.
Routine ArrowUnlockPanelRewardBehaviour::RewardTaken(Ref<ArrowUnlockPanelRewardBehaviour> self) {
  co_await NextFrame{};
  if (!self) co_return;
  if (ArrowUnlockRewardManager* rewards = ArrowUnlockRewardManager::Instance.get()) rewards->GiveRewards();
  if (self->arrowUnlockPanel) self->arrowUnlockPanel->OnClose();
}

void ArrowUnlockPanelRewardBehaviour::OnWatchFailed() {
  if (CanvasMessageText* messages = CanvasMessageText::instance.get()) messages->CreateText(kWatchFailed, 2.f);
  if (arrowUnlockPanel) arrowUnlockPanel->OnClose();
}

}  // namespace quiver
