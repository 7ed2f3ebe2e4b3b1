/*
 * Runs the loading bar and decides when the held scene may activate. Start launches LoadRoutine
 * and connects the SDK event; the routine eases currentFill each frame and, once it nears the end,
 * polls PrivacyAccepted and the sdkInitialized flag that the event handler sets.
 */
#include "game/loading/LoadingMaster.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdManagerBase.h"
#include "sdk/core/Brisvane.h"

namespace quiver {

void LoadingMaster::Awake() { Instance = engine::Ref<LoadingMaster>(this); }

void LoadingMaster::OnDestroy() {
  // Cleared only if it still points here, so a newer instance is not wiped out.
  if (Instance.get() == this) Instance.Reset();
}

void LoadingMaster::Start() {
  Display(0.f);
  startLoadingTime = AdManagerBase::WallClockNow();
  StartRoutine(LoadRoutine(), "LoadingMaster");
  // The SDK's start-up spans frames, so its one-shot event normally comes later; should it have
  // come already, the gate would otherwise wait for it forever.
  if (brisvane::Brisvane::IsInitialized()) {
    OnBrisvaneSdkInitialized();
  } else {
    brisvane::Brisvane::OnInitialized.Add(this, [this] { OnBrisvaneSdkInitialized(); });
  }
  // This follows the SDK check because sdkInitialized may just have been set there, in which case
  // the animators keep running.
  if (engine::PlayerPrefs::GetInt(AdManager::kPrivacyKey, 0) == 0 && !sdkInitialized) SetAnimatorsEnabled(false);
}

void LoadingMaster::OnBrisvaneSdkInitialized() {
  sdkInitialized = true;
  engine::Log::Debug("SDK initialized ");
  SetAnimatorsEnabled(true);
}

void LoadingMaster::SetAnimatorsEnabled(bool enabled) {
  for (auto& animator : animators)
    if (animator) animator->SetEnabled(enabled);
}

bool LoadingMaster::PrivacyAccepted() const {
  if (AdManagerBase* ads = AdManagerBase::Instance.get()) return ads->GetPrivacyAccepted();
  // The facade belongs in this scene; without it the stored flag answers the same question.
  static bool warned = false;
  // This is polled every frame while consent is outstanding, so the error is logged only once.
  if (!warned) {
    warned = true;
    engine::Log::Error("LoadingMaster: no advertisement facade; reading the consent flag directly");
  }
  return engine::PlayerPrefs::GetInt(AdManager::kPrivacyKey, 0) != 0;
}

std::string LoadingMaster::PercentLabel(float fill) {
  // lrint rounds in the default mode, to nearest with ties to even.
  const long percent = std::lrint(static_cast<double>(fill) * 100.0);
  return std::to_string(percent) + "%";
}

void LoadingMaster::Display(float fill) {
  if (engine::Image* bar = loadFill.get()) bar->SetFillAmount(fill);
  if (engine::Text* label = textMeshProUGUI.get()) label->SetText(PercentLabel(fill));
}

engine::Routine LoadingMaster::LoadRoutine() {
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(kGameSceneIndex);
  if (!load) {
    engine::Log::Error("LoadingMaster: the game scene cannot be loaded");
    co_return;
  }
  load->allowSceneActivation = false;
  float lastCurrentFill = 0.f;
  while (true) {
    if (load->isDone()) {
      currentFill = 1.f;
      Display(1.f);
      co_return;
    }
    // Covers a fifth of the remaining distance per frame: with progress at 0.9 the fill goes from
    // 0 to 0.18, then 0.324.
    currentFill += (load->progress() - currentFill) * kSmoothing;
    if (currentFill >= kCreepStart) {
      // Replaces the value just computed, easing from the last shown fill towards 1 instead of
      // towards the reported progress: 0.89 becomes 0.912.
      currentFill = lastCurrentFill + (1.f - lastCurrentFill) * kSmoothing;
      while (!PrivacyAccepted()) co_await engine::NextFrame{};
      while (!sdkInitialized) co_await engine::NextFrame{};
      if (currentFill >= kActivateFill) {
        if (!waitedExtra) {
          waitedExtra = true;
          // Truncation can only lengthen the wait: after 1.7 seconds elapsed counts as 1, so a
          // minimum of 3 waits 2 more.
          const double elapsed = std::trunc(AdManagerBase::WallClockNow() - startLoadingTime);
          if (static_cast<double>(minLoadingDuration) > elapsed)
            co_await engine::WaitForSeconds{std::max(0.f, minLoadingDuration - static_cast<float>(elapsed))};
        }
        currentFill = 1.f;
        // The loop goes on after this until isDone ends it.
        load->allowSceneActivation = true;
      }
    }
    lastCurrentFill = currentFill;
    Display(currentFill);
    co_await engine::NextFrame{};
  }
}

}  // namespace quiver
