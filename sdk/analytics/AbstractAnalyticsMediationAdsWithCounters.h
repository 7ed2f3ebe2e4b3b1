#pragma once
// Base of the counting reporters of mediated advertisements: the parameter keys, the attempt
// count `Retry` (from 0) and the ordinal `Number` (from 1) of the advertisement in this run, and
// the "needed" throttle. The throttle keeps, per mediation and placement, the last "needed" event
// sent; the same mediation, placement and cached state within AdNeededEventDelaySeconds sends
// nothing. Every level report (the game service's OnAnyEventSent) empties it. Ages are taken on
// the engine's monotonic clock, so a change of the device's clock cannot hold the event back.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "sdk/analytics/AnalyticsInterfaces.h"
#include "sdk/analytics/IAnalytics.h"

namespace brisvane {

class IAnalyticsGameService;

struct AdNeededEventLog {
  double TimeStamp = 0.0;  // real seconds since start-up (monotonic)
  std::string Mediation;
  std::string Placement;
  bool IsAdCached = false;
};

class AbstractAnalyticsMediationAdsWithCounters : public IAnalyticsMediationAds {
 public:
  // `gameService` null: the SDK's bound IAnalyticsGameService, if any.
  explicit AbstractAnalyticsMediationAdsWithCounters(std::shared_ptr<IAnalytics> analytics,
                                                     std::shared_ptr<IAnalyticsGameService> gameService = nullptr);
  ~AbstractAnalyticsMediationAdsWithCounters() override;

  virtual std::string MediationParameter() const { return "med"; }
  virtual std::string RetryParameter() const { return "retry"; }
  virtual std::string NumberParameter() const { return "num"; }
  virtual std::string ErrorCodeParameter() const { return "errcode"; }
  virtual std::string ErrorMessageParameter() const { return "errtext"; }
  virtual std::string IsAdCachedParameter() const { return "ad_in_cache"; }
  virtual std::string PlacementParameter() const { return "placement"; }
  virtual std::string RevenueParameter() const { return "revenue"; }
  virtual std::string CreativeIdParameter() const { return "creative_id"; }
  virtual std::string AdNetworkParameter() const { return "ad_network"; }
  virtual std::string AdUnitIdParameter() const { return "adUnitId"; }
  virtual std::string DeviceVolumeParameter() const { return "volume_music_value"; }
  virtual std::string DeviceIsMutedParameter() const { return "volume_music_muted"; }

  virtual std::string LoadedEventName() const = 0;
  virtual std::string LoadFailedEventName() const = 0;
  virtual std::string ImpressionEventName() const = 0;
  virtual std::string ClickedEventName() const = 0;
  virtual std::string NeededEventName() const = 0;
  virtual std::string TryShowEventName() const = 0;
  virtual std::string TryDestroyEventName() const = 0;
  virtual std::string DestroyEventName() const = 0;
  virtual std::string DestroyFailedEventName() const = 0;

  virtual double AdNeededEventDelaySeconds() const { return 60.0; }

  // med, num, retry, errcode, errtext; then Retry + 1.
  void SendAdLoadFailed(const IMediationAdActionParams& p) override;
  // Impression parameters and med, then num, creative_id.
  void SendAdImpressionReceived(const IMediationAdActionParams& p) override;
  // med, ad_network, num, placement, creative_id; forced.
  void SendAdClicked(const IMediationAdActionParams& p) override;
  // med, num, ad_in_cache (1 or 0), placement; throttled (see above).
  void SendAdNeeded(const IMediationAdActionParams& p) override;

  int Retry() const { return retry_; }
  int Number() const { return number_; }

 protected:
  // A new dictionary: "med" with includeMediation, then the impression parameters (replacing
  // keys already there), then "ad_network" with includeAdNetwork.
  virtual VariantMap CreateParameters(const IMediationAdActionParams& p, bool includeImpressionData, bool includeMediation,
                                      bool includeAdNetwork) const;

  // The reports that the interstitial and rewarded families share, under their event names.
  void SendCountedRequested(const IMediationAdActionParams& p, const std::string& eventName);
  void SendCountedLoaded(const IMediationAdActionParams& p);
  void SendCountedTryShow(const IMediationAdActionParams& p);
  void SendCountedShow(const IMediationAdActionParams& p, const std::string& eventName);
  void SendCountedShowFailed(const IMediationAdActionParams& p, const std::string& eventName);
  void SendCountedFullyWatched(const IMediationAdActionParams& p, const std::string& eventName);
  void SendCountedClosed(const IMediationAdActionParams& p, const std::string& eventName);

  void Send(const std::string& eventName, const VariantMap& properties, bool force = false);
  void ResetRetry() { retry_ = 0; }
  void NextRetry() { ++retry_; }
  void NextNumber() { ++number_; }

  std::shared_ptr<IAnalytics> analytics;

 private:
  using NeededLog = std::map<uint32_t, AdNeededEventLog>;
  static uint32_t NeededKey(const std::string& mediation, const std::string& placement);

  // Shared so the game service's handler can outlive this reporter safely.
  std::shared_ptr<NeededLog> lastAdNeededLogByMediation_ = std::make_shared<NeededLog>();
  std::weak_ptr<IAnalyticsGameService> gameService_;
  uint64_t levelReportConnection_ = 0;
  int retry_ = 0;
  int number_ = 1;

 public:
  const std::map<uint32_t, AdNeededEventLog>& lastAdNeededLogByMediation() const { return *lastAdNeededLogByMediation_; }
};

}  // namespace brisvane
