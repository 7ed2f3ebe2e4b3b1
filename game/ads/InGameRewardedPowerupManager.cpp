/*
 * Offers the player a timed reward button during a run and pays the reward once its flow succeeds.
 * An offer comes either from OnRunnerStarted, spaced out by a counter kept in PlayerPrefs, or from
 * TriggerShowButton for a given type. Both paths store the button and its type, connect the
 * button's callbacks and start a life countdown that Update runs down. The callbacks pause that
 * countdown, resume it, or close the offer, and GiveReward passes the stored type to the run.
 */
#include "game/ads/InGameRewardedPowerupManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/ads/AdManagerBase.h"

using namespace engine;

namespace quiver {
namespace {

void Show(GenericRewardedButton* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

void InGameRewardedPowerupManager::Awake() { Instance = Ref<InGameRewardedPowerupManager>(this); }

void InGameRewardedPowerupManager::Start() {
  for (const auto& entry : boosterButtons) Show(entry.rewardedButton.get(), false);
  for (const auto& entry : triggerableBoosterButtons) Show(entry.rewardedButton.get(), false);
  // With no parent assigned, the first booster button's parent serves as the container that is
  // shown and hidden with an offer.
  if (!buttonsParent && !boosterButtons.empty() && boosterButtons.front().rewardedButton)
    if (Transform* parent = boosterButtons.front().rewardedButton->transform()->parent())
      buttonsParent = Ref<GameObject>(parent->gameObject());
  if (GameObject* parent = buttonsParent.get()) parent->SetActive(false);
}

void InGameRewardedPowerupManager::Update() {
  if (!counting) return;
  lifeCounter -= Time::deltaTime();
  // The fill is the share of life left: 2 s of 8 gives 0.25. The last step can take the counter
  // below zero, hence the clamp, and a zero life skips the division.
  if (Image* fill = fillImage.get()) fill->SetFillAmount(life_ > 0.f ? std::max(0.f, lifeCounter) / life_ : 0.f);
  if (lifeCounter <= 0.f) {
    lifeCounter = 0.f;
    LifeEnd();
  }
}

bool InGameRewardedPowerupManager::CheckForConditions(int powerUpType) {
  IRunBoosterRewards* run = rewards.get();
  return run && run->CheckForConditions(powerUpType, intField);
}

const InGameRewardedPowerupManager::InRunnerBooster* InGameRewardedPowerupManager::ChooseBooster() {
  const int level = rewards ? rewards->LevelIndex() : 0;
  std::vector<const InRunnerBooster*> candidates;
  for (const auto& entry : boosterButtons)
    if (entry.rewardedButton && entry.minLevel <= level && CheckForConditions(entry.powerupType))
      candidates.push_back(&entry);
  if (candidates.empty()) return nullptr;
  // The index relies on Range leaving out its upper bound: three candidates must give 0, 1 or 2.
  return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

void InGameRewardedPowerupManager::Connect(GenericRewardedButton* button) {
  if (!button) return;
  // The four callbacks share one signature, so a swapped pair would still compile; the order is
  // click, success, watch failure, show failure.
  button->ConnectTo(this, &InGameRewardedPowerupManager::OnAdBoosterClicked,
                    &InGameRewardedPowerupManager::OnVideoWatched,
                    &InGameRewardedPowerupManager::OnVideoWatchFailed,
                    &InGameRewardedPowerupManager::OnVideoShowFailed);
}

void InGameRewardedPowerupManager::OnRunnerStarted() {
  if (!rewards) {
    Log::Warning("InGameRewardedPowerupManager: no run to reward; no booster this level");
    return;
  }
  // Tested before the counter is read, so levels below the threshold do not use up the spacing
  // between offers.
  if (rewards->LevelIndex() < levelTreshold) return;
  levelCounter = PlayerPrefs::GetInt(kCounterKey, 0);
  // A stored 2 skips two runs: the first leaves 1, the second leaves 0, and the third may offer
  // again.
  if (levelCounter > 0) {
    PlayerPrefs::SetInt(kCounterKey, levelCounter - 1);
    return;
  }
  const InRunnerBooster* booster = ChooseBooster();
  if (!booster) {
    Log::Info("Not available boosters");
    return;
  }
  // A missing facade does not block the offer, since the button's flow then pays without an
  // advertisement.
  if (AdManagerBase* ads = AdManagerBase::Instance.get(); ads && !ads->CheckRewardedAdLoaded(kPlacement)) {
    Log::Info("Rewarded ad not ready");
    return;
  }
  spawnReady = true;
  boosterAdButton = booster->rewardedButton;
  CurrentType = booster->powerupType;
  Connect(boosterAdButton.get());
  StartRoutine(SpawnRoutine(), "SpawnBooster");
}

Routine InGameRewardedPowerupManager::SpawnRoutine() {
  co_await WaitForSeconds{spawnTime};
  co_await WaitForSeconds{1.f};
  SpawnBoosterAdButton();
}

void InGameRewardedPowerupManager::SpawnBoosterAdButton() {
  Log::Info("Spawn in level booster");
  // The spacing is stored when the button appears, not when it is chosen, so an offer that never
  // appears leaves the stored counter at 0.
  levelCounter = spawnFrequency;
  PlayerPrefs::SetInt(kCounterKey, levelCounter);
  if (GameObject* parent = buttonsParent.get()) parent->SetActive(true);
  Show(boosterAdButton.get(), true);
  life_ = boxLife;
  lifeCounter = boxLife;
  counting = true;
}

void InGameRewardedPowerupManager::HideOffered() {
  Show(boosterAdButton.get(), false);
  if (GameObject* parent = buttonsParent.get()) parent->SetActive(false);
}

void InGameRewardedPowerupManager::CloseButton() {
  HideOffered();
  counting = false;
  ready = false;
  Log::Info("In level booster closed");
}

void InGameRewardedPowerupManager::LifeEnd() { CloseButton(); }

void InGameRewardedPowerupManager::OnAdBoosterClicked() {
  // Runs at the click, before the connection check, so the offer cannot expire while the
  // advertisement flow is under way.
  counting = false;
  busy = true;
  Log::Info("Ad booster clicked");
}

void InGameRewardedPowerupManager::OnVideoWatched() {
  busy = false;
  lifeCounter = 0.f;
  CloseButton();
  GiveReward();
}

void InGameRewardedPowerupManager::OnVideoWatchFailed() {
  busy = false;
  lifeCounter = 0.f;
  // A result without a reward ends the offer, unlike a failure to show, which leaves the button
  // up.
  CloseButton();
}

void InGameRewardedPowerupManager::OnVideoShowFailed() {
  // The countdown goes on from where the click paused it: 3 s left then are 3 s left now.
  busy = false;
  counting = true;  // the button stays for another try
}

void InGameRewardedPowerupManager::GiveReward() {
  if (used) return;
  // Raised before the run is looked up, so later calls return early until a triggered offer lowers
  // it again.
  used = true;
  IRunBoosterRewards* run = rewards.get();
  if (!run) {
    Log::Warning("InGameRewardedPowerupManager: no run to reward");
    return;
  }
  // intField goes by reference, so a change made by the reward is what later condition checks
  // receive.
  run->GiveReward(CurrentType, intField);
}

void InGameRewardedPowerupManager::TriggerShowButton(int powerUpType) {
  // Only a triggered offer sets this flag, so a timed button on screen does not block the trigger
  // and is replaced by it.
  if (ready) return;
  auto it = std::find_if(triggerableBoosterButtons.begin(), triggerableBoosterButtons.end(),
                         [powerUpType](const InRunnerBooster& entry) { return entry.powerupType == powerUpType; });
  if (it == triggerableBoosterButtons.end() || !it->rewardedButton) {
    Log::Warning("InGameRewardedPowerupManager: no triggerable booster button of type " + std::to_string(powerUpType));
    return;
  }
  boosterAdButton = it->rewardedButton;
  CurrentType = powerUpType;
  Connect(boosterAdButton.get());
  SpawnTriggerableBoosterAdButton();
}

void InGameRewardedPowerupManager::SpawnTriggerableBoosterAdButton() {
  for (const auto& entry : boosterButtons) Show(entry.rewardedButton.get(), false);
  if (GameObject* parent = buttonsParent.get()) parent->SetActive(false);
  Log::Info("Spawn in level booster");
  // Not written to PlayerPrefs, and OnRunnerStarted reads the counter from there, so a triggered
  // offer does not delay the next timed one.
  levelCounter = spawnFrequency;
  if (GameObject* parent = buttonsParent.get()) parent->SetActive(true);
  Show(boosterAdButton.get(), true);
  used = false;
  ready = true;
  life_ = kPushBackLife;
  lifeCounter = kPushBackLife;
  counting = true;
  Log::Info("Boss push spawned");
}

void InGameRewardedPowerupManager::CloseActiveButton() { StartRoutine(CloseActiveRoutine(), "CloseActiveButton"); }

// Waits for a clicked flow to finish before hiding its button. The loop also asks the button
// itself, because a flow can end without a callback and leave `busy` set; with no flow under way,
// the offer is hidden without waiting.
Routine InGameRewardedPowerupManager::CloseActiveRoutine() {
  // A flow whose button went away ends without a callback: it is no longer busy.
  if (busy) {
    while (busy && boosterAdButton && boosterAdButton->IsBusy()) co_await NextFrame{};
    busy = false;
    co_await WaitForSeconds{0.1f};
  }
  HideOffered();
  // The life runs out behind the hidden button, so `ready` ends with it even if it was paused.
  if (ready) counting = true;
}

}  // namespace quiver
