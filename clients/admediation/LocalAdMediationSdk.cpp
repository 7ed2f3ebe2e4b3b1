/*
 * Plays an ad SDK inside the process: calls such as loads and shows are recorded as text, and
 * their answers come from scripts instead of a network. A request updates the state it owns,
 * copies what the answer needs and hands it to Later with a delay; the callback then fires on the
 * object passed in. Loads and banners are tracked per ad unit, while one full-screen show at a
 * time is shared by both kinds. Answers can arrive after the state has moved on, so show ids and
 * banner generations captured at the request let outdated ones drop out. Loads fail until
 * InitializeSdk has been answered with success.
 */
#include "clients/admediation/LocalAdMediationSdk.h"

#include "engine/context/InstanceSlot.h"
#include "engine/log/Log.h"

namespace clients {
namespace {
std::string Join(const std::vector<std::string>& items) {
  std::string out;
  // The comma depends on the text so far and not on the position: a and b give "a,b", but an empty
  // first item leaves no leading comma.
  for (const auto& item : items) out += (out.empty() ? "" : ",") + item;
  return out;
}
}  // namespace

LocalAdMediationSdk::LocalAdMediationSdk() : delivery_(WorkerDelivery::Create()) {
  // The object is still constructed without a delivery; only the log tells of it.
  if (!delivery_) engine::Log::Error("LocalAdMediationSdk needs a running engine");
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
// "LoadRewardedAd(" counts the loads of every unit, a full entry counts one unit's, and an empty
// prefix counts all calls.
size_t LocalAdMediationSdk::CountCalls(const std::string& prefix) const {
  size_t n = 0;
  for (const auto& call : calls_)
    if (call.rfind(prefix, 0) == 0) ++n;
  return n;
}

// Looks up with find because indexing would add entries. A parameter that was never set and one
// set to an empty string give the same result.
std::string LocalAdMediationSdk::ExtraParameter(const std::string& adUnitId, const std::string& key) const {
  auto unit = extras_.find(adUnitId);
  if (unit == extras_.end()) return {};
  auto it = unit->second.find(key);
  return it == unit->second.end() ? std::string() : it->second;
}

// True once ShowBanner was called on an existing banner, even if its load has not been answered
// yet.
bool LocalAdMediationSdk::IsBannerVisible(const std::string& adUnitId) const {
  auto it = banners_.find(adUnitId);
  return it != banners_.end() && it->second.visible;
}

std::string LocalAdMediationSdk::BannerPlacement(const std::string& adUnitId) const {
  auto it = banners_.find(adUnitId);
  return it == banners_.end() ? std::string() : it->second.placement;
}

void LocalAdMediationSdk::SetHasUserConsent(bool consent) {
  Record(std::string("SetHasUserConsent(") + (consent ? "true" : "false") + ")");
  hasUserConsent_ = consent;
}

void LocalAdMediationSdk::SetDoNotSell(bool doNotSell) {
  Record(std::string("SetDoNotSell(") + (doNotSell ? "true" : "false") + ")");
  doNotSell_ = doNotSell;
}

void LocalAdMediationSdk::SetSdkKey(const std::string& key) {
  Record("SetSdkKey");  // the key itself is not written to the record
  sdkKey_ = key;
}

void LocalAdMediationSdk::SetVerboseLogging(bool enabled) {
  Record(std::string("SetVerboseLogging(") + (enabled ? "true" : "false") + ")");
  verbose_ = enabled;
}

void LocalAdMediationSdk::SetCreativeDebuggerEnabled(bool enabled) {
  Record(std::string("SetCreativeDebuggerEnabled(") + (enabled ? "true" : "false") + ")");
}

void LocalAdMediationSdk::InitializeSdk(const std::vector<std::string>& adUnitIds) {
  Record("InitializeSdk(" + Join(adUnitIds) + ")");
  // The flag is set at the request, not at the answer, so a second call during the latency is
  // recorded but gets no callback of its own. It also stays set after a failed start.
  if (initRequested_) return;  // the real SDK initialises once
  initRequested_ = true;
  initUnits_ = adUnitIds;
  // Copied now, so a later change to initScript does not alter the answer already under way.
  const InitScript script = initScript;
  Later(script.latency, [script](LocalAdMediationSdk& self) {
    // The state is set before the event goes out, so a handler that starts loading at once is not
    // turned away as uninitialised.
    self.initialized_ = script.success;
    if (script.success) self.countryCode_ = script.countryCode;
    self.OnSdkInitialized.Invoke(script.success);
  });
}

// Takes the unit's scripted answers in order, each one once, then falls back to the default for
// good or until more are queued. Full-screen and banner loads draw from the same queue.
LocalAdMediationSdk::LoadScript LocalAdMediationSdk::NextLoad(const std::string& adUnitId) {
  auto& queue = loadScripts_[adUnitId];
  if (queue.empty()) return defaultLoad;
  LoadScript next = std::move(queue.front());
  queue.pop_front();
  return next;
}

// Placement stays empty here because a load does not know it; the show or the banner fills it in
// later.
AdInfo LocalAdMediationSdk::MakeInfo(const std::string& adUnitId, const char* format, const LoadScript& script) const {
  AdInfo info;
  info.AdUnitIdentifier = adUnitId;
  info.AdFormat = format;
  info.NetworkName = script.networkName;
  info.NetworkPlacement = script.networkPlacement;
  info.CreativeIdentifier = script.creativeId;
  info.Revenue = script.revenue;
  return info;
}

void LocalAdMediationSdk::LoadFullScreen(Kind kind, const std::string& adUnitId) {
  const int k = static_cast<int>(kind);
  Record(std::string(kind == Kind::Rewarded ? "LoadRewardedAd(" : "LoadInterstitial(") + adUnitId + ")");
  // The refusal travels through Later like any other answer. It uses up no scripted load and does
  // not mark the unit as loading.
  if (!initialized_) {
    Later(0.f, [kind, adUnitId](LocalAdMediationSdk& self) {
      self.CallbacksOf(kind).OnAdLoadFailed.Invoke(adUnitId, AdErrorInfo{-5601, "SDK not initialized"});
    });
    return;
  }
  // A repeated request gets no separate answer; the callback of the first serves both. An ad that
  // is already ready does not block a new load, whose result replaces it.
  if (loading_[k][adUnitId]) return;  // one request per unit at a time
  loading_[k][adUnitId] = true;
  const LoadScript script = NextLoad(adUnitId);
  const AdInfo info = MakeInfo(adUnitId, kind == Kind::Rewarded ? "REWARDED" : "INTER", script);
  Later(script.latency, [kind, k, adUnitId, script, info](LocalAdMediationSdk& self) {
    // Cleared before the callbacks, so a handler that retries from OnAdLoadFailed starts a real
    // request instead of being ignored.
    self.loading_[k][adUnitId] = false;
    if (script.fill) {
      self.ready_[k][adUnitId] = info;
      self.CallbacksOf(kind).OnAdLoaded.Invoke(adUnitId, info);
    } else {
      // A failed load also drops an ad left ready by an earlier one.
      self.ready_[k].erase(adUnitId);
      self.CallbacksOf(kind).OnAdLoadFailed.Invoke(adUnitId, script.error);
    }
  });
}

bool LocalAdMediationSdk::IsReady(Kind kind, const std::string& adUnitId) const {
  return ready_[static_cast<int>(kind)].contains(adUnitId);
}

void LocalAdMediationSdk::ShowFullScreen(Kind kind, const std::string& adUnitId, const std::string& placement) {
  const int k = static_cast<int>(kind);
  Record(std::string(kind == Kind::Rewarded ? "ShowRewardedAd(" : "ShowInterstitial(") + adUnitId + ")");
  auto readyIt = ready_[k].find(adUnitId);
  // showing_ covers both kinds, so a rewarded ad on screen also blocks an interstitial. A declined
  // show leaves a ready ad in place and takes no show script.
  if (readyIt == ready_[k].end() || showing_) {
    // Declined: nothing ready, or another advertisement is on screen.
    AdInfo info;
    info.AdUnitIdentifier = adUnitId;
    info.Placement = placement;
    // If both reasons apply, the ad on screen wins and the error is -23.
    const AdErrorInfo error = showing_ ? AdErrorInfo{-23, "Fullscreen ad already showing"} : AdErrorInfo{-24, "Ad not ready"};
    Later(0.f, [kind, adUnitId, error, info](LocalAdMediationSdk& self) {
      self.CallbacksOf(kind).OnAdDisplayFailed.Invoke(adUnitId, error, info);
    });
    return;
  }
  ShowScript script = defaultShow;
  if (auto& q = showScripts_[adUnitId]; !q.empty()) {
    script = std::move(q.front());
    q.pop_front();
  }
  // Copied before the erase below, which invalidates the iterator.
  AdInfo info = readyIt->second;
  info.Placement = placement;  // every answer of this show carries the placement it was shown with
  ready_[k].erase(readyIt);  // a shown advertisement is spent
  // A scripted display failure still spends the ad, but the screen is never marked as taken.
  if (script.displayFails) {
    Later(script.displayLatency, [kind, adUnitId, script, info](LocalAdMediationSdk& self) {
      self.CallbacksOf(kind).OnAdDisplayFailed.Invoke(adUnitId, script.displayError, info);
    });
    return;
  }
  // Taken at the request and not at the display, so a second show during the display latency is
  // already refused.
  showing_ = adUnitId;
  showingKind_ = kind;
  showingInfo_ = info;
  rewardGiven_ = false;
  // Each started show gets a new number, and the delayed steps below compare it to tell whether
  // they still belong to the current show.
  const uint64_t id = ++showId_;
  Later(script.displayLatency, [kind, adUnitId, info, id](LocalAdMediationSdk& self) {
    // If the ad was closed during the display latency, neither the display nor the revenue is
    // reported.
    if (self.showId_ != id || !self.showing_) return;
    self.CallbacksOf(kind).OnAdDisplayed.Invoke(adUnitId, info);
    self.CallbacksOf(kind).OnAdRevenuePaid.Invoke(adUnitId, info);
  });
  // Counted from the request. With a latency of 0.5, 30 seconds of watching and a reward offset of
  // -1, the reward comes at 29.5 and the close at 30.5; an offset of 0.2 puts the reward at 30.7,
  // after the close.
  const float hideAt = script.displayLatency + script.watchSeconds;
  const bool reward = kind == Kind::Rewarded && script.grantReward;
  if (reward) {
    Later(std::max(0.f, hideAt + script.rewardOffset), [adUnitId, info, id](LocalAdMediationSdk& self) {
      // The id matters because rewardGiven_ is reset by each new show: a late reward of the old
      // one would otherwise set it and suppress the reward of the new one.
      if (self.showId_ != id || self.rewardGiven_) return;
      // A reward after the close belongs to that show even though it is off screen.
      self.rewardGiven_ = true;
      self.Rewarded.OnAdReceivedReward.Invoke(adUnitId, info);
    });
  }
  // The natural end of the show. It does nothing if CloseAd has already ended it.
  Later(hideAt, [kind, adUnitId, id](LocalAdMediationSdk& self) {
    if (self.showId_ == id && self.showing_) self.FinishShow(kind, adUnitId, id, false);
  });
}

// Both the timed end and CloseAd lead here, and the first to arrive wins, so OnAdHidden is raised
// once per show.
void LocalAdMediationSdk::FinishShow(Kind kind, const std::string& adUnitId, uint64_t showId, bool cancelReward) {
  if (showId != showId_ || !showing_) return;
  // Cleared before OnAdHidden, so a handler that asks for the next show is not refused with -23.
  showing_.reset();
  if (cancelReward) rewardGiven_ = true;  // closed early: no reward follows
  CallbacksOf(kind).OnAdHidden.Invoke(adUnitId, showingInfo_);
}

void LocalAdMediationSdk::CloseAd(const std::string& adUnitId) {
  Record("CloseAd(" + adUnitId + ")");
  // An empty showing_ equals no unit, so closing an ad that is not on screen is only recorded.
  if (showing_ != adUnitId) return;
  // Ties the close to this show, so it cannot end a later one of the same unit.
  const uint64_t id = showId_;
  const Kind kind = showingKind_;
  Later(0.f, [kind, adUnitId, id](LocalAdMediationSdk& self) { self.FinishShow(kind, adUnitId, id, true); });
}

void LocalAdMediationSdk::ClickAd(const std::string& adUnitId) {
  // A full-screen show of the unit is tried before a visible banner, and a click on neither is
  // ignored. The info is copied so the answer stays valid if the ad goes away first.
  if (showing_ == adUnitId) {
    const Kind kind = showingKind_;
    const AdInfo info = showingInfo_;
    Later(0.f, [kind, adUnitId, info](LocalAdMediationSdk& self) { self.CallbacksOf(kind).OnAdClicked.Invoke(adUnitId, info); });
    return;
  }
  auto it = banners_.find(adUnitId);
  if (it != banners_.end() && it->second.visible) {
    const AdInfo info = it->second.info;
    Later(0.f, [adUnitId, info](LocalAdMediationSdk& self) { self.Banner.OnAdClicked.Invoke(adUnitId, info); });
  }
}

void LocalAdMediationSdk::SetInterstitialExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) {
  Record("SetInterstitialExtraParameter(" + adUnitId + "," + key + ")");
  // The three setters share one map, by unit and then by key, and a repeated key overwrites the
  // old value. The record names the key but not the value.
  extras_[adUnitId][key] = value;
}

void LocalAdMediationSdk::SetRewardedAdExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) {
  Record("SetRewardedAdExtraParameter(" + adUnitId + "," + key + ")");
  extras_[adUnitId][key] = value;
}

void LocalAdMediationSdk::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) {
  Record("SetBannerExtraParameter(" + adUnitId + "," + key + ")");
  extras_[adUnitId][key] = value;
}

void LocalAdMediationSdk::CreateBanner(const std::string& adUnitId, int position) {
  Record("CreateBanner(" + adUnitId + "," + std::to_string(position) + ")");
  // Has to be asked before the index below, which creates the entry.
  const bool created = banners_.contains(adUnitId);
  auto& banner = banners_[adUnitId];
  banner.position = position;
  // Calling this for an existing banner keeps its generation, so loads already under way still
  // count, and only the position changes before another load starts.
  if (!created) banner.generation = ++bannerGeneration_;
  LoadBanner(adUnitId);
}

void LocalAdMediationSdk::LoadBanner(const std::string& adUnitId) {
  if (!initialized_) {
    Later(0.f, [adUnitId](LocalAdMediationSdk& self) { self.Banner.OnAdLoadFailed.Invoke(adUnitId, AdErrorInfo{-5601, "SDK not initialized"}); });
    return;
  }
  const LoadScript script = NextLoad(adUnitId);
  const AdInfo info = MakeInfo(adUnitId, "BANNER", script);
  // The callers have made sure that the banner exists, so the index finds it and adds nothing.
  const uint64_t generation = banners_[adUnitId].generation;
  Later(script.latency, [adUnitId, script, info, generation](LocalAdMediationSdk& self) {
    auto it = self.banners_.find(adUnitId);
    // For example, a load asked for by generation 1 is dropped if the banner was destroyed and
    // created again as generation 2 in the meantime.
    if (it == self.banners_.end() || it->second.generation != generation) return;
    // A failed load leaves an earlier ad of the banner in place and loaded.
    if (!script.fill) {
      self.Banner.OnAdLoadFailed.Invoke(adUnitId, script.error);
      return;
    }
    it->second.loaded = true;
    it->second.info = info;
    // Read at the answer, so a placement set during the latency is included.
    it->second.info.Placement = it->second.placement;
    self.Banner.OnAdLoaded.Invoke(adUnitId, it->second.info);
    // A load earns revenue at once only while the banner is visible; for a hidden one ShowBanner
    // reports it later.
    if (it->second.visible) self.Banner.OnAdRevenuePaid.Invoke(adUnitId, it->second.info);
  });
}

void LocalAdMediationSdk::RefreshBanner(const std::string& adUnitId) {
  if (banners_.contains(adUnitId)) LoadBanner(adUnitId);
}

void LocalAdMediationSdk::SetBannerPlacement(const std::string& adUnitId, const std::string& placement) {
  Record("SetBannerPlacement(" + adUnitId + "," + placement + ")");
  if (auto it = banners_.find(adUnitId); it != banners_.end()) {
    it->second.placement = placement;
    // The loaded ad's info is updated too, so later clicks and revenue carry the new placement.
    it->second.info.Placement = placement;
  }
}

void LocalAdMediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, const engine::Color& color) {
  Record("SetBannerBackgroundColor(" + adUnitId + ")");
  (void)color;
}

void LocalAdMediationSdk::ShowBanner(const std::string& adUnitId) {
  Record("ShowBanner(" + adUnitId + ")");
  auto it = banners_.find(adUnitId);
  if (it == banners_.end()) return;  // the real SDK ignores a banner it did not create
  const bool wasVisible = it->second.visible;
  it->second.visible = true;
  // Only the change from hidden to visible counts, and only with an ad loaded. If the banner is
  // shown first, the revenue comes from LoadBanner when the ad arrives.
  if (!wasVisible && it->second.loaded) {
    const AdInfo info = it->second.info;
    Later(0.f, [adUnitId, info](LocalAdMediationSdk& self) { self.Banner.OnAdRevenuePaid.Invoke(adUnitId, info); });
  }
}

void LocalAdMediationSdk::HideBanner(const std::string& adUnitId) {
  Record("HideBanner(" + adUnitId + ")");
  // The banner keeps its loaded ad while hidden, and loads under way still complete.
  if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.visible = false;
}

void LocalAdMediationSdk::DestroyBanner(const std::string& adUnitId) {
  Record("DestroyBanner(" + adUnitId + ")");
  auto it = banners_.find(adUnitId);
  if (it == banners_.end()) return;
  // Erasing the entry also makes pending loads of this banner drop their answers.
  banners_.erase(it);
}

// --- the current library: the running engine's, made on first use ---
std::shared_ptr<AdMediationSdk> AdMediationSdk::Current() {
  // The factory runs only when there is no instance yet. Without a slot the result is null, so
  // callers have to allow for that.
  auto* slot = engine::InstanceSlot<AdMediationSdk>::Get([] { return std::make_shared<LocalAdMediationSdk>(); });
  return slot ? *slot : nullptr;
}

// The factory here yields an empty pointer, so no local SDK is built just to be replaced. Without
// a slot the call has no effect.
void AdMediationSdk::Use(std::shared_ptr<AdMediationSdk> sdk) {
  // Empty goes back to a fresh local stand-in on the next use.
  if (auto* slot = engine::InstanceSlot<AdMediationSdk>::Get([] { return std::shared_ptr<AdMediationSdk>(); })) *slot = std::move(sdk);
}

}  // namespace clients
