/*
 * Spreads user reports and conversion data over the registered receivers. Each Send method loops
 * over the user registry, and conversion data travels from a source's event to the conversion
 * registry. The device profile takes a longer path: SendUserInfo asks for the data, the answer
 * posts a task to the main thread queue, and SendProfile builds the dictionary there. Callbacks
 * capture the service weakly, so the object must be owned by a shared_ptr before it subscribes.
 */
#include "sdk/analytics/AnalyticsUserService.h"

#include "engine/net/MainThreadQueue.h"
#include "sdk/analytics/UserAnalyticsInfo.h"
#include "sdk/core/AppState.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/CommonUtility.h"
#include "sdk/core/MainThreadDispatcher.h"
#include "sdk/core/SoundUtility.h"

namespace brisvane {

AnalyticsUserService::~AnalyticsUserService() { Dispose(); }

void AnalyticsUserService::ResolveDependencies(ServiceLocator& serviceLocator) {
  locator_ = &serviceLocator;
  if (auto observer = serviceLocator.Resolve<IInitObserver>()) {
    // weak_from_this gives an empty pointer if no shared_ptr owns the object yet, and the callback
    // would then do nothing.
    std::weak_ptr<AnalyticsUserService> weak = weak_from_this();
    observer->OnInitDataReady.Add(std::weak_ptr<const void>(weak), [weak](const IBrisvaneInitInfo& info) {
      if (auto me = weak.lock()) me->SendBrisvaneSdkInited(info);
    });
  }
}

void AnalyticsUserService::RegisterConversionSource(std::shared_ptr<IConversionSource> source) {
  if (!source) return;
  // Registering the same source twice must not connect it twice, or each of its conversions would
  // be sent twice.
  for (const auto& s : sources_)
    if (s.first == source) return;
  std::weak_ptr<AnalyticsUserService> weak = weak_from_this();
  // The name is read from the source that raised the event, so the callback need not capture the
  // source and form an ownership cycle with it.
  auto connection = source->OnConversionDataReceived.Add([weak](IConversionSource* from, const VariantMap& data) {
    auto me = weak.lock();
    if (!me || !from) return;
    const std::string name = from->ServiceName();
    me->conversions_.ForEach([&](IAnalyticsConversion& c) { c.SendConversion(name, data); });
  });
  // Source and connection are stored as a pair, which keeps the source alive until Dispose clears
  // the list.
  sources_.emplace_back(std::move(source), std::move(connection));
}

void AnalyticsUserService::SendUserInfo() {
  ServiceLocator& locator = locator_ ? *locator_ : Brisvane::ServiceLocator();
  auto info = locator.Resolve<IUserAnalyticsInfo>();
  if (!info) return;
  // The queue is picked before the request is made, because the answer arrives on another thread,
  // where the locator should not be used. The dispatcher's queue comes first, and the current
  // engine's queue is the fallback.
  std::shared_ptr<engine::MainThreadQueue> queue;
  if (auto dispatcher = locator.Resolve<MainThreadDispatcher>()) queue = dispatcher->queue();
  if (!queue) queue = engine::MainThreadQueue::ForCurrentEngine();
  std::weak_ptr<AnalyticsUserService> weak = weak_from_this();
  // The native source answers on its own thread: only the queue is touched there.
  info->GetUserInfo([queue, weak] {
    if (queue) queue->Post([weak] {
        if (auto me = weak.lock()) me->SendProfile();
      });
  });
}

// Looks the info up again when the posted task runs, so nothing is sent if it is no longer bound
// by then. All receivers get the same profile, built once.
void AnalyticsUserService::SendProfile() {
  ServiceLocator& locator = locator_ ? *locator_ : Brisvane::ServiceLocator();
  auto info = locator.Resolve<IUserAnalyticsInfo>();
  if (!info) return;
  const VariantMap profile = BuildUserInfo(*info);
  users_.ForEach([&](IAnalyticsUser& u) { u.SendUserInfo(info.get(), profile); });
}

VariantMap AnalyticsUserService::BuildUserInfo(const IUserAnalyticsInfo& info) {
  using C = CommonUtility;
  VariantMap d;
  d.Set("model", info.ModelName());
  d.Set("battery_level", C::ToStringInvariant(info.BatteryLevel(), 2));
  d.Set("battery_status", ToString(info.BatteryStatus()));
  d.Set("is_rooted", info.IsRooted());
  d.Set("is_emulator", info.IsEmulator());
  d.Set("gpu_name", info.GpuName());
  d.Set("gpu_vendor", info.GpuVendor());
  d.Set("graphics_api", info.GraphicsApiVersion());
  // Written as the text "True" or "False", whereas is_rooted and is_emulator take the getter's
  // value as it is.
  d.Set("gpu_is_multithreaded", info.IsGpuMultiThreaded() ? "True" : "False");
  d.Set("gpu_size", std::to_string(info.GpuSize()));
  if (!info.CpuNameSource().empty()) d.Set("cpu_info", info.CpuNameSource());
  d.Set("cpu_name", info.CpuName());
  d.Set("cpu_type", info.CpuType());
  d.Set("cpu_vendor", info.CpuVendor());
  d.Set("cpu_cores", std::to_string(info.CpuCores()));
  // A frequency below 1 leaves its key out instead of writing 0, so readers must expect either key
  // to be missing.
  if (info.MaxCpuFrequency() >= 1) d.Set("cpu_frequency_max", std::to_string(info.MaxCpuFrequency()));
  if (info.MinCpuFrequency() >= 1) d.Set("cpu_frequency_min", std::to_string(info.MinCpuFrequency()));
  d.Set("ram_free", std::to_string(info.RamFreeSize()));
  d.Set("ram_total", std::to_string(info.RamTotalSize()));
  d.Set("screen_orientation", ToString(info.ScreenOrientation()));
  d.Set("dpi", C::ToStringInvariant(info.ScreenDpi(), 0));
  d.Set("screen_width", std::to_string(info.ScreenWidth()));
  d.Set("screen_height", std::to_string(info.ScreenHeight()));
  d.Set("brightness", C::ToStringInvariant(info.Brightness(), 2));
  d.Set("storage_main_free", std::to_string(info.MainStorageFreeSize()));
  d.Set("storage_main_total", std::to_string(info.MainStorageTotalSize()));
  d.Set("storage_sd_free", std::to_string(info.ExtendedStorageFreeSize()));
  d.Set("storage_sd_total", std::to_string(info.ExtendedStorageTotalSize()));
  d.Set("locale", info.Locale());
  d.Set("time", info.CurrentTime());
  d.Set("conn_carrier", info.ConnectionCarrierName());
  d.Set("conn_type", ToString(info.NetworkReachability()));
  d.Set("headphones_plugged", info.IsHeadphonesPlugged());
  // The function is tested before it is called, because calling an empty std::function throws.
  if (IsConsentManagerBound && IsConsentManagerBound()) d.Set("is_gdpr_zone", static_cast<int32_t>(info.IsGdprZone().value_or(-1)));
  d.Set("engine_version", info.EditorVersion());
  d.Set("sdk_version", info.SDKVersion());
  // Volume and mute come from the SoundUtility singleton, so the profile does not depend on info
  // alone.
  d.Set("volume_music_value", C::ToStringInvariant(SoundUtility::Instance().Volume(), 2));
  d.Set("volume_music_muted", SoundUtility::Instance().IsMuted());
  return d;
}

void AnalyticsUserService::SendAppBackground() {
  users_.ForEach([](IAnalyticsUser& u) { u.SendAppBackground(); });
}
void AnalyticsUserService::SendAppForeground() {
  users_.ForEach([](IAnalyticsUser& u) { u.SendAppForeground(); });
}
void AnalyticsUserService::SendBrisvaneSdkInited(const IBrisvaneInitInfo& initInfo) {
  users_.ForEach([&](IAnalyticsUser& u) { u.SendBrisvaneSdkInited(initInfo); });
}
void AnalyticsUserService::SendCmpClosed(const ICmpInfo& info) {
  users_.ForEach([&](IAnalyticsUser& u) { u.SendCmpClosed(info); });
}
void AnalyticsUserService::SendTryShowUpdateCmp(int formNumber) {
  users_.ForEach([&](IAnalyticsUser& u) { u.SendTryShowUpdateCmp(formNumber); });
}

void AnalyticsUserService::Initialize() {
  // A repeated call must not subscribe again, or each switch to foreground or background would be
  // reported twice.
  if (foreground_ || background_) return;
  std::weak_ptr<AnalyticsUserService> weak = weak_from_this();
  foreground_ = AppState::OnForeground().Add(std::weak_ptr<const void>(weak), [weak] {
    if (auto me = weak.lock()) me->SendAppForeground();
  });
  background_ = AppState::OnBackground().Add(std::weak_ptr<const void>(weak), [weak] {
    if (auto me = weak.lock()) me->SendAppBackground();
  });
}

// Can run more than once: the ids are set to 0, which stands for no subscription, so the
// destructor's call after an explicit Dispose has nothing left to remove. Initialize may subscribe
// again afterwards, but users, conversions and sources have to be added anew.
void AnalyticsUserService::Dispose() {
  if (foreground_) AppState::OnForeground().Remove(foreground_);
  if (background_) AppState::OnBackground().Remove(background_);
  foreground_ = background_ = 0;
  sources_.clear();  // their connections go with them
  users_.Clear();
  conversions_.Clear();
}

}  // namespace brisvane
