/*
 * Alternates between a countdown in fixed steps and a measurement over rendered frames.
 * FixedUpdate ends the countdown and starts the measurement; Update ends the measurement, picks
 * the target and rearms the countdown.
 */
#include "core/settings/QualityManager.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace quiver {

void QualityManager::Awake() {
  if (Instance && Instance.get() != this) {
    Object::Destroy(gameObject());
    return;
  }
  Instance = Ref<QualityManager>(this);
  Object::DontDestroyOnLoad(gameObject());
  main = true;
  checking = true;
  measureCounter = measureStartPeriod;
  Time::SetTargetFrameRate(kPlatformDefault);
}

void QualityManager::OnEnable() {
  // A duplicate has not set main, so it starts no countdown.
  if (!main) return;
  // No device query exists on this platform layer; the values are informational only.
  ram = 0;
  vram = 0;
  checking = true;
}

void QualityManager::FixedUpdate() {
  if (!checking) return;
  measureCounter -= Time::fixedDeltaTime();
  if (measureCounter > 0.f) return;
  checking = false;
  isMeasuring = true;
  // Drops the target chosen last time, which would otherwise cap the rate being measured.
  Time::SetTargetFrameRate(kPlatformDefault);
}

void QualityManager::Update() {
  if (!isMeasuring) return;
  sum += Time::unscaledDeltaTime();
  ++collectedCount;
  if (collectedCount < frameSampleSize) return;
  if (sum > 0.0) {
    // 900 frames in 10 seconds average 90 and ask for 60; in 7.5 seconds they average 120 and ask
    // for 120.
    averageFramerate = static_cast<float>(collectedCount / sum);
    Time::SetTargetFrameRate(averageFramerate < kHighRateThreshold ? 60 : 120);
  } else {
    Log::Warning("QualityManager: no time passed during the measurement; the target stays");
  }
  sum = 0.0;
  collectedCount = 0;
  isMeasuring = false;
  checking = true;
  measureCounter = measureStartPeriod;
}

void QualityManager::SetFrameRate30() { Time::SetTargetFrameRate(30); }

}  // namespace quiver
