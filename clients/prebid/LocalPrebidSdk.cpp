/*
 * Answers header-bidding requests from scripts. Each Load method records its call and passes the
 * callbacks to Answer(), which picks a script and schedules the result through WorkerDelivery.
 * Initialize() with a non-empty id has to come first, or requests are answered with an error. The
 * end of the code holds the access point through which callers get or replace the engine's SDK.
 */
#include "clients/prebid/LocalPrebidSdk.h"

#include "engine/context/InstanceSlot.h"
#include "engine/log/Log.h"

namespace clients {

LocalPrebidSdk::LocalPrebidSdk() : delivery_(WorkerDelivery::Create()) {
  // Without a delivery the object still records calls, but Answer() drops every request
  // unanswered.
  if (!delivery_) engine::Log::Error("LocalPrebidSdk needs a running engine");
}

size_t LocalPrebidSdk::CountCalls(const std::string& prefix) const {
  size_t n = 0;
  for (const auto& call : calls_)
    if (call.rfind(prefix, 0) == 0) ++n;
  return n;
}

void LocalPrebidSdk::Initialize(const std::string& appId) {
  calls_.push_back("Initialize");  // the application identifier is kept, not written to the record
  appId_ = appId;
  // A later call with an empty id turns the SDK back to uninitialized.
  initialized_ = !appId.empty();
}

void LocalPrebidSdk::UseGeoLocation(bool enabled) {
  calls_.push_back(std::string("UseGeoLocation(") + (enabled ? "true" : "false") + ")");
  location_ = enabled;
}

void LocalPrebidSdk::SetMRAIDPolicy(int policy) {
  calls_.push_back("SetMRAIDPolicy(" + std::to_string(policy) + ")");
  mraidPolicy_ = policy;
}

void LocalPrebidSdk::SetMRAIDSupportedVersions(const std::vector<std::string>& versions) {
  calls_.push_back("SetMRAIDSupportedVersions");
  mraidVersions_ = versions;
}

void LocalPrebidSdk::SetAdNetworkInfo(const std::string& mediationName) {
  calls_.push_back("SetAdNetworkInfo(" + mediationName + ")");
  mediation_ = mediationName;
}

void LocalPrebidSdk::LoadBannerAd(const std::string& slotId, int width, int height, OnSuccess onSuccess, OnFailure onFailure) {
  calls_.push_back("LoadBannerAd(" + slotId + "," + std::to_string(width) + "x" + std::to_string(height) + ")");
  Answer(slotId, std::move(onSuccess), std::move(onFailure));
}

void LocalPrebidSdk::LoadVideoAd(const std::string& slotId, int width, int height, OnSuccess onSuccess, OnFailure onFailure) {
  calls_.push_back("LoadVideoAd(" + slotId + "," + std::to_string(width) + "x" + std::to_string(height) + ")");
  Answer(slotId, std::move(onSuccess), std::move(onFailure));
}

void LocalPrebidSdk::LoadInterstitialAd(const std::string& slotId, OnSuccess onSuccess, OnFailure onFailure) {
  calls_.push_back("LoadInterstitialAd(" + slotId + ")");
  Answer(slotId, std::move(onSuccess), std::move(onFailure));
}

void LocalPrebidSdk::Answer(const std::string& slotId, OnSuccess onSuccess, OnFailure onFailure) {
  BidScript script = defaultBid;
  // Queued scripts are used once each, in order; an empty queue leaves the default bid.
  if (auto& q = scripts_[slotId]; !q.empty()) {
    script = q.front();
    q.pop_front();
  }
  // Checked after the pop, so a request made too early still uses up its queued script. It also
  // overrides NoAnswer.
  if (!initialized_) script = BidScript{Outcome::Failure, 0.f, PrebidError{-1, "SDK not initialized"}};
  if (script.outcome == Outcome::NoAnswer || !delivery_) return;
  std::weak_ptr<LocalPrebidSdk> weak = weak_from_this();
  delivery_->Schedule(script.latency, [weak, slotId, script, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
    // The callbacks are dropped once the SDK is gone. This relies on a shared_ptr owning the
    // object; otherwise weak is empty from the start.
    if (!weak.lock()) return;
    if (script.outcome == Outcome::Success) {
      if (onSuccess) onSuccess(PrebidResponse{slotId, "bid:" + slotId});
    } else if (onFailure) {
      onFailure(script.error);
    }
  });
}

// --- the current library: the running engine's, made on first use ---
std::shared_ptr<PrebidSdk> PrebidSdk::Current() {
  auto* slot = engine::InstanceSlot<PrebidSdk>::Get([] { return std::make_shared<LocalPrebidSdk>(); });
  // Null when there is no slot, so callers must check.
  return slot ? *slot : nullptr;
}

void PrebidSdk::Use(std::shared_ptr<PrebidSdk> sdk) {
  // Empty goes back to a fresh local stand-in on the next use.
  if (auto* slot = engine::InstanceSlot<PrebidSdk>::Get([] { return std::shared_ptr<PrebidSdk>(); })) *slot = std::move(sdk);
}

}  // namespace clients
