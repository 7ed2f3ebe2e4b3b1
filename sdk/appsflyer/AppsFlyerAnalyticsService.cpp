/*
 * Drives the AppsFlyer client from setup to event delivery. Dependencies are resolved first, then
 * PreInitialize configures the client, listener, modules and consent, and Initialize starts them.
 * After that, events are converted to text pairs, sent and logged, while deep links come back
 * through the listener and are passed to the deep-link analytics. The listener and modules are
 * shared with the static AppsFlyerEvents hub, which announces both the init and start steps.
 */
#include "sdk/appsflyer/AppsFlyerAnalyticsService.h"

#include "clients/appsflyer/AppsFlyerSdk.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "sdk/analytics/AnalyticsFilter.h"
#include "sdk/analytics/AnalyticsServicesEvents.h"
#include "sdk/analytics/AnalyticsUserService.h"
#include "sdk/appsflyer/AppsFlyerEvents.h"
#include "sdk/appsflyer/AppsFlyerListener.h"
#include "sdk/appsflyer/AppsFlyerText.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/JsonUtility.h"
#include "sdk/core/TypeName.h"
#include "sdk/appsflyer/AppsFlyerSettings.h"
#include "sdk/core/Settings.h"

namespace brisvane {

// Falls back to the global locator until ResolveDependencies has supplied one.
ServiceLocator& AppsFlyerAnalyticsService::Locator() const { return _serviceLocator ? *_serviceLocator : Brisvane::ServiceLocator(); }

std::shared_ptr<IEventFilter> AppsFlyerAnalyticsService::EventFilter() const { return AnalyticsFilter::AppsFlyerAnalyticsFilter(); }

void AppsFlyerAnalyticsService::ResolveDependencies(ServiceLocator& serviceLocator) {
  // Kept as a raw pointer, so the locator must outlive this service.
  _serviceLocator = &serviceLocator;
  _appsFlyerSettings = serviceLocator.Resolve<AppsFlyerSettings>();
  if (!_appsFlyerSettings && Brisvane::Settings().appsFlyerSettings)  // not installed through the installer
    _appsFlyerSettings = std::shared_ptr<AppsFlyerSettings>(std::shared_ptr<void>(), &*Brisvane::Settings().appsFlyerSettings);
  _loggingSettings = serviceLocator.Resolve<LoggingSettings>();
}

bool AppsFlyerAnalyticsService::IsExternalLogEnabled() const {
  return _loggingSettings ? _loggingSettings->IsExternalSdkInfoLogEnabled() : Brisvane::Settings().loggingSettings.IsExternalSdkInfoLogEnabled();
}

// The order matters: debug flags are set before initSDK, the hub and modules get the listener
// after it, and the init event fires once the modules are initialized, so its subscribers find
// them ready.
void AppsFlyerAnalyticsService::PreInitialize() {
  Brisvane::Logger().LogInfo("PreInitialize AppsFlyer");
  auto& client = clients::AppsFlyerSdk::Instance();
  const bool debug = IsExternalLogEnabled();
  client.setIsDebug(debug);
  for (const auto& module : _appsFlyerModules) module->SetDebug(debug);

  auto factory = Brisvane::ServiceLocator().Resolve<IAppsFlyerListenerFactory>();
  if (!factory) {
    Brisvane::Logger().LogError("AppsFlyerListenerFactory must be non-null. Default factory will be used.");
    factory = std::make_shared<AppsFlyerListenerFactory>();
  }
  std::shared_ptr<IAppsFlyerListener> listener = factory->CreateListener();
  // A null listener does not stop the setup: initSDK then gets a null callback component, and the
  // hub logs its own error and keeps no listener.
  if (!listener) {
    const IAppsFlyerListenerFactory& given = *factory;
    Brisvane::Logger().LogError("AppsFlyerListener must be non-null. Not valid factory was provided: " + TypeNameOf(typeid(given)));
  } else {
    // Only a weak reference is stored, so the listener's lifetime is decided elsewhere; the local
    // shared pointer keeps it alive until this method returns.
    _appsFlyerListener = listener;
    std::weak_ptr<IAppsFlyerListener> weak = listener;
    // Resolved on every read, so a destroyed listener reads null.
    if (!Locator().IsBound<IAppsFlyerListener>())
      Locator().Bind<IAppsFlyerListener>().FromMethod([weak] { return weak.lock(); });
    // The lambda captures this, so the subscription is tied to alive_, which expires when the
    // service is destroyed.
    listener->DeepLinkReceived.Add(std::weak_ptr<const void>(alive_), [this](const clients::DeepLinkEventsArgs& args) { OnDeepLinkReceived(args); });
  }

  // Declared before the reference so that the defaults outlive its use in initSDK.
  const AppsFlyerSettings fallback;
  const AppsFlyerSettings& settings = _appsFlyerSettings ? *_appsFlyerSettings : fallback;
  client.initSDK(settings._appsFlyerAndroidDevKey, settings._iosAppId, listener ? listener->CallbackComponent() : nullptr);
  AppsFlyerEvents::SetAppsFlyerListener(listener);
  for (const auto& module : _appsFlyerModules) {
    module->SetAppsFlyerListener(listener);
    module->Init();
  }
  AppsFlyerEvents::InvokeInitCalled();

  // The function object may be empty, so it is tested before the call. With a consent manager the
  // client collects TCF data itself; otherwise it receives explicit consent data with the GDPR
  // flag off.
  const bool consentManagerBound = AnalyticsUserService::IsConsentManagerBound && AnalyticsUserService::IsConsentManagerBound();
  if (consentManagerBound) {
    client.enableTCFDataCollection(true);
  } else {
    clients::AppsFlyerConsent consent;
    consent.isUserSubjectToGDPR = false;
    client.setConsentData(consent);
  }
}

void AppsFlyerAnalyticsService::Initialize(bool isTrackingEnabled) {
  AbstractAnalyticsService::Initialize(isTrackingEnabled);
  Brisvane::Logger().LogInfo("Initialize AppsFlyer (StartSdk)");
  if (auto managerSettings = Locator().Resolve<IAnalyticsManagerSettings>()) {
    // The callback object is moved under the manager's parent only if the listener still exists,
    // has a component and a parent is configured.
    auto listener = _appsFlyerListener.lock();
    engine::Component* component = listener ? listener->CallbackComponent() : nullptr;
    if (component && managerSettings->ParentObject())
      component->transform()->SetParent(managerSettings->ParentObject()->transform());
  }
  // The client starts before its modules, and the start event follows both, so its subscribers run
  // against a started client.
  clients::AppsFlyerSdk::Instance().startSDK();
  for (const auto& module : _appsFlyerModules) module->StartModule();
  AppsFlyerEvents::InvokeStartCalled();
  InvokeOnServiceInitialized(InitializationStatus::Success);
  if (!_analyticsServicesEvents) _analyticsServicesEvents = Locator().Resolve<AnalyticsServicesEvents>();
  if (_analyticsServicesEvents) _analyticsServicesEvents->StartAppsFlyerIdCheck();
}

// Keeps the map's order and skips nulls: level = 5 and source = null give the single pair level,
// "5".
clients::AppsFlyerPairs AppsFlyerAnalyticsService::ConvertProperties(const VariantMap* properties) {
  clients::AppsFlyerPairs out;
  if (!properties) return out;
  for (const auto& [key, value] : *properties) {
    if (value.IsNull()) continue;
    out.emplace_back(key, appsflyer_text::ToText(value));
  }
  return out;
}

void AppsFlyerAnalyticsService::SendEventToService(const std::string& eventName, const VariantMap* properties, bool) {
  const clients::AppsFlyerPairs converted = ConvertProperties(properties);
  clients::AppsFlyerSdk::Instance().sendEvent(eventName, converted);
  // The log is built from the converted pairs, so it shows exactly the texts the client was given.
  VariantMap logged;
  for (const auto& [k, v] : converted) logged.Set(k, v);
  Brisvane::Logger().LogEvent(ServiceName(), eventName, &logged);
}

std::string AppsFlyerAnalyticsService::GetUserId() { return clients::AppsFlyerSdk::Instance().getAppsFlyerId(); }

void AppsFlyerAnalyticsService::OnDeepLinkReceived(const clients::DeepLinkEventsArgs& args) {
  if (!args.deepLink || !args.deepLink->is_object() || args.deepLink->empty()) return;
  // The link goes through text and back because the analytics takes a VariantMap, not the client's
  // JSON type. Missing, non-object and empty links are dropped.
  auto parsed = JsonUtility::Deserialize(args.deepLink->dump());
  if (!parsed || !parsed->IsMap() || parsed->AsMap()->empty()) return;
  if (!_deepLinkAnalyticsService) _deepLinkAnalyticsService = Locator().Resolve<IDeepLinkAnalyticsService>();
  if (_deepLinkAnalyticsService) _deepLinkAnalyticsService->SendDeepLinkReceived(ServiceName(), *parsed->AsMap());
}

}  // namespace brisvane
