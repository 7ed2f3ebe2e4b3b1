/*
 * Reports the life of mediated ads with two counters: retry_ grows with each failed load, and
 * number_ identifies the current ad. Events are built by CreateParameters plus their own fields
 * and leave through Send. SendCountedClosed ends a cycle by clearing retry_ and raising number_,
 * so it must come after the other reports of the same ad. SendAdNeeded changes neither counter and
 * uses a log of recent events to hold back repeats, which the game service's level events clear.
 */
#include "sdk/analytics/AbstractAnalyticsMediationAdsWithCounters.h"

#include <functional>

#include "sdk/analytics/AnalyticsGameService.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/CommonUtility.h"
#include "sdk/core/RoutinesUtility.h"
#include "sdk/core/SoundUtility.h"

namespace brisvane {

AbstractAnalyticsMediationAdsWithCounters::AbstractAnalyticsMediationAdsWithCounters(std::shared_ptr<IAnalytics> analyticsService,
                                                                                     std::shared_ptr<IAnalyticsGameService> gameService)
    : analytics(std::move(analyticsService)) {
  if (!gameService) gameService = Brisvane::ServiceLocator().Resolve<IAnalyticsGameService>();
  // Without a game service the reporter still works; the log is then never cleared by level
  // events, and repeats are limited by the delay alone.
  if (!gameService) return;
  gameService_ = gameService;
  // The handler captures this weak pointer and not the reporter, so a late call finds an expired
  // log and does nothing.
  std::weak_ptr<NeededLog> log = lastAdNeededLogByMediation_;
  // After the log is cleared, the next needed event is sent even if the same one went out a second
  // ago.
  levelReportConnection_ = gameService->OnAnyEventSent.Add(std::weak_ptr<const void>(log), [log] {
    if (auto live = log.lock()) live->clear();
  });
}

AbstractAnalyticsMediationAdsWithCounters::~AbstractAnalyticsMediationAdsWithCounters() {
  // The lock fails when the service is gone or was never found, and then there is nothing to
  // detach from.
  if (auto game = gameService_.lock()) game->OnAnyEventSent.Remove(levelReportConnection_);
}

// Different pairs can yield the same 32-bit key, so the key alone does not prove a match;
// SendAdNeeded compares the stored names as well.
uint32_t AbstractAnalyticsMediationAdsWithCounters::NeededKey(const std::string& mediation, const std::string& placement) {
  const size_t a = std::hash<std::string>{}(mediation);
  const size_t b = std::hash<std::string>{}(placement);
  const size_t combined = a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
  return static_cast<uint32_t>(combined ^ (combined >> 32));
}

void AbstractAnalyticsMediationAdsWithCounters::Send(const std::string& eventName, const VariantMap& properties, bool force) {
  if (analytics) analytics->SendEvent(eventName, properties, force);
}

VariantMap AbstractAnalyticsMediationAdsWithCounters::CreateParameters(const IMediationAdActionParams& p, bool includeImpressionData,
                                                                       bool includeMediation, bool includeAdNetwork) const {
  VariantMap d;
  if (includeMediation) d.Set(MediationParameter(), p.MediationName);
  // Runs after the mediation field is set, so an impression parameter with the same key replaces
  // it, while the ad network set below comes last.
  if (includeImpressionData) CommonUtility::Add(d, p.GetImpressionParameters(), true);
  if (includeAdNetwork) d.Set(AdNetworkParameter(), p.AdNetworkName);
  return d;
}

void AbstractAnalyticsMediationAdsWithCounters::SendAdLoadFailed(const IMediationAdActionParams& p) {
  VariantMap d = CreateParameters(p, false, true, false);
  d.Set(NumberParameter(), number_);
  d.Set(RetryParameter(), retry_);
  d.Set(ErrorCodeParameter(), p.ErrorCode);
  d.Set(ErrorMessageParameter(), p.ErrorMessage);
  Send(LoadFailedEventName(), d);
  // Raised after sending, so the first failed load reports retry 0, the second 1, and a load that
  // then succeeds reports 2.
  NextRetry();
}

void AbstractAnalyticsMediationAdsWithCounters::SendAdImpressionReceived(const IMediationAdActionParams& p) {
  VariantMap d = CreateParameters(p, true, true, false);
  d.Set(NumberParameter(), number_);
  d.Set(CreativeIdParameter(), p.CreativeId);
  Send(ImpressionEventName(), d);
}

void AbstractAnalyticsMediationAdsWithCounters::SendAdClicked(const IMediationAdActionParams& p) {
  VariantMap d = CreateParameters(p, false, true, true);
  d.Set(NumberParameter(), number_);
  d.Set(PlacementParameter(), p.Placement);
  d.Set(CreativeIdParameter(), p.CreativeId);
  Send(ClickedEventName(), d, true);
}

void AbstractAnalyticsMediationAdsWithCounters::SendAdNeeded(const IMediationAdActionParams& p) {
  const double now = RoutinesUtility::RealtimeNow();
  // Any result other than NotAvailable counts as cached.
  const bool cached = p.ActionResultType != AdActionResultType::NotAvailable;
  const uint32_t key = NeededKey(p.MediationName, p.Placement);
  auto& logs = *lastAdNeededLogByMediation_;
  if (auto it = logs.find(key); it != logs.end()) {
    const AdNeededEventLog& last = it->second;
    const double age = now - last.TimeStamp;
    // A change in the cached state breaks the match, so an ad becoming available is reported at
    // once. An age exactly equal to the delay is still held back.
    if (last.Mediation == p.MediationName && last.Placement == p.Placement && age >= 0.0 && age <= AdNeededEventDelaySeconds() &&
        last.IsAdCached == cached)
      return;
  }
  VariantMap d = CreateParameters(p, false, true, false);
  d.Set(NumberParameter(), number_);
  d.Set(IsAdCachedParameter(), static_cast<int32_t>(cached ? 1 : 0));
  d.Set(PlacementParameter(), p.Placement);
  Send(NeededEventName(), d);
  // Written only when an event passes the throttle, so held-back repeats do not extend the wait.
  // With the 60-second default, calls at 0, 30 and 61 seconds send at 0 and 61. On a key collision
  // the newer pair overwrites the older one.
  logs[key] = AdNeededEventLog{now, p.MediationName, p.Placement, cached};
}

void AbstractAnalyticsMediationAdsWithCounters::SendCountedRequested(const IMediationAdActionParams& p, const std::string& eventName) {
  VariantMap d = CreateParameters(p, false, true, false);
  d.Set(NumberParameter(), number_);
  d.Set(RetryParameter(), retry_);
  Send(eventName, d);
}

// Leaves retry_ as it is, so a later request for the same ad still shows the failures before this
// load.
void AbstractAnalyticsMediationAdsWithCounters::SendCountedLoaded(const IMediationAdActionParams& p) {
  VariantMap d = CreateParameters(p, false, true, true);
  d.Set(NumberParameter(), number_);
  d.Set(RetryParameter(), retry_);
  d.Set(RevenueParameter(), p.Revenue);
  d.Set(CreativeIdParameter(), p.CreativeId);
  Send(LoadedEventName(), d);
}

void AbstractAnalyticsMediationAdsWithCounters::SendCountedTryShow(const IMediationAdActionParams& p) {
  VariantMap d = CreateParameters(p, false, true, true);
  d.Set(NumberParameter(), number_);
  d.Set(PlacementParameter(), p.Placement);
  d.Set(CreativeIdParameter(), p.CreativeId);
  // The volume goes out as text made by ToStringInvariant, while the muted state below keeps its
  // own type.
  d.Set(DeviceVolumeParameter(), CommonUtility::ToStringInvariant(SoundUtility::Instance().Volume(), 2));
  d.Set(DeviceIsMutedParameter(), SoundUtility::Instance().IsMuted());
  Send(TryShowEventName(), d);
}

void AbstractAnalyticsMediationAdsWithCounters::SendCountedShow(const IMediationAdActionParams& p, const std::string& eventName) {
  VariantMap d = CreateParameters(p, false, true, true);
  d.Set(NumberParameter(), number_);
  d.Set(PlacementParameter(), p.Placement);
  d.Set(CreativeIdParameter(), p.CreativeId);
  Send(eventName, d);
}

void AbstractAnalyticsMediationAdsWithCounters::SendCountedShowFailed(const IMediationAdActionParams& p, const std::string& eventName) {
  VariantMap d = CreateParameters(p, false, true, true);
  d.Set(NumberParameter(), number_);
  d.Set(PlacementParameter(), p.Placement);
  d.Set(ErrorCodeParameter(), p.ErrorCode);
  d.Set(ErrorMessageParameter(), p.ErrorMessage);
  d.Set(CreativeIdParameter(), p.CreativeId);
  Send(eventName, d);
}

// Same fields as a show; only the event name tells the two apart.
void AbstractAnalyticsMediationAdsWithCounters::SendCountedFullyWatched(const IMediationAdActionParams& p, const std::string& eventName) {
  SendCountedShow(p, eventName);
}

void AbstractAnalyticsMediationAdsWithCounters::SendCountedClosed(const IMediationAdActionParams& p, const std::string& eventName) {
  // Sent before the counters change, so the closing event carries the same number as its show.
  // Closing ad 1 after two failed loads sends number 1, then leaves retry_ at 0 and number_ at 2
  // for the next ad.
  SendCountedShow(p, eventName);
  ResetRetry();
  NextNumber();
}

}  // namespace brisvane
