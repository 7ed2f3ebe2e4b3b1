#pragma once
// The outside header-bidding SDK that bids for ad slots before the mediation loads: start-up and
// banner, video and static-interstitial bid requests. Answers are raised on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace clients {

struct PrebidResponse {
  std::string SlotId;
  std::string Payload;  // what the mediation receives as the unit's local extra parameter
};

struct PrebidError {
  int Code = 0;
  std::string Message;
};

class PrebidSdk {
 public:
  using OnSuccess = std::function<void(const PrebidResponse&)>;
  using OnFailure = std::function<void(const PrebidError&)>;
  static constexpr int MraidPolicyCustom = 3;

  virtual ~PrebidSdk() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsTestMode() const = 0;
  virtual bool IsLocationEnabled() const = 0;
  virtual void EnableLogging(bool enabled) = 0;
  virtual void UseGeoLocation(bool enabled) = 0;
  virtual void SetMRAIDPolicy(int policy) = 0;
  virtual void SetMRAIDSupportedVersions(const std::vector<std::string>& versions) = 0;
  virtual void SetAdNetworkInfo(const std::string& mediationName) = 0;

  // Each request answers once: success or failure (or, as a real bid can, never).
  virtual void LoadBannerAd(const std::string& slotId, int width, int height, OnSuccess onSuccess, OnFailure onFailure) = 0;
  virtual void LoadVideoAd(const std::string& slotId, int width, int height, OnSuccess onSuccess, OnFailure onFailure) = 0;
  virtual void LoadInterstitialAd(const std::string& slotId, OnSuccess onSuccess, OnFailure onFailure) = 0;

  // The SDK of the running engine (a LocalPrebidSdk made on first use), unless Use() set another.
  static std::shared_ptr<PrebidSdk> Current();
  static void Use(std::shared_ptr<PrebidSdk> sdk);
};

}  // namespace clients
