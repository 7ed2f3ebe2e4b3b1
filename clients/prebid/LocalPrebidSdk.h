/*
 * Declares a scripted bidder whose set-up calls, settings and requests can be inspected
 * afterwards. Tests fill per-slot queues with QueueBid() or change defaultBid; each load request
 * then takes one script, which decides the outcome and the delay. It must be owned by a shared_ptr
 * and built while an engine is running, or no answer is delivered.
 */
#pragma once
// The header-bidding SDK on this machine: answers bid requests after a latency in engine-clock
// time, from scripts per slot, on the main thread through WorkerDelivery; records every call.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "clients/admediation/WorkerDelivery.h"
#include "clients/prebid/PrebidSdk.h"

namespace clients {

class LocalPrebidSdk final : public PrebidSdk, public std::enable_shared_from_this<LocalPrebidSdk> {
 public:
  // NoAnswer schedules nothing, so neither callback is ever called.
  enum class Outcome { Success, Failure, NoAnswer };
  struct BidScript {
    Outcome outcome = Outcome::Success;
    float latency = 0.3f;
    // Passed to onFailure only when the outcome is Failure.
    PrebidError error{1, "No bid"};
  };

  LocalPrebidSdk();

  // Used for a slot whose queue is empty; it is not consumed.
  BidScript defaultBid;
  // Two bids queued for one slot answer its next two requests; the third gets defaultBid.
  void QueueBid(const std::string& slotId, BidScript script) { scripts_[slotId].push_back(std::move(script)); }
  const std::vector<std::string>& Calls() const { return calls_; }
  size_t CountCalls(const std::string& prefix) const;
  const std::string& AppId() const { return appId_; }
  const std::string& AdNetworkInfo() const { return mediation_; }
  int MraidPolicy() const { return mraidPolicy_; }
  const std::vector<std::string>& MraidVersions() const { return mraidVersions_; }

  void Initialize(const std::string& appId) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsTestMode() const override { return false; }
  bool IsLocationEnabled() const override { return location_; }
  void EnableLogging(bool enabled) override { calls_.push_back(std::string("EnableLogging(") + (enabled ? "true" : "false") + ")"); }
  void UseGeoLocation(bool enabled) override;
  void SetMRAIDPolicy(int policy) override;
  void SetMRAIDSupportedVersions(const std::vector<std::string>& versions) override;
  void SetAdNetworkInfo(const std::string& mediationName) override;
  void LoadBannerAd(const std::string& slotId, int width, int height, OnSuccess onSuccess, OnFailure onFailure) override;
  void LoadVideoAd(const std::string& slotId, int width, int height, OnSuccess onSuccess, OnFailure onFailure) override;
  void LoadInterstitialAd(const std::string& slotId, OnSuccess onSuccess, OnFailure onFailure) override;

 private:
  // Shared end of the three load methods, which differ only in what they record.
  void Answer(const std::string& slotId, OnSuccess onSuccess, OnFailure onFailure);

  // Null when no delivery could be created; Answer() checks it.
  std::shared_ptr<WorkerDelivery> delivery_;
  std::map<std::string, std::deque<BidScript>> scripts_;
  std::vector<std::string> calls_;
  // The id is readable through AppId() but kept out of calls_.
  std::string appId_, mediation_;
  std::vector<std::string> mraidVersions_;
  int mraidPolicy_ = 0;
  bool initialized_ = false;
  bool location_ = true;
};

}  // namespace clients
