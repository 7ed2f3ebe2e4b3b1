/*
 * Starts the mediation SDK and turns its report into the service's initialized state. Initialize
 * prepares custom adapters, consent, key and ad units, then launches the SDK; OnSdkInitialized
 * later publishes the result and starts the ad modules. Settings and the event subscription come
 * before InitializeSdk, so the SDK starts configured and its report finds a listener.
 */
#include "sdk/adnetwork/AppLovinAdvertisingServiceImplementor.h"

#include "clients/admediation/AdMediationSdk.h"
#include "engine/net/Reachability.h"
#include "sdk/adnetwork/IAdHelper.h"
#include "sdk/analytics/AdapterContracts.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/LoggingSettings.h"
#include "sdk/core/Settings.h"
#include "sdk/adnetwork/AppLovinSdkSettings.h"
#include "sdk/privacypolicy/IConsentManager.h"

namespace brisvane {

AppLovinAdvertisingServiceImplementor::~AppLovinAdvertisingServiceImplementor() = default;

ServiceLocator& AppLovinAdvertisingServiceImplementor::Locator() const { return locator_ ? *locator_ : Brisvane::ServiceLocator(); }

void AppLovinAdvertisingServiceImplementor::Initialize(bool isTrackingEnabled) {
  AbstractAdvertisingService::Initialize(isTrackingEnabled);
  // Runs before the SDK check, so the adapters are initialized even when the mediation SDK is
  // absent.
  for (auto& adapter : CustomAdapters) adapter->Initialize();
  auto sdk = clients::AdMediationSdk::Current();
  if (!sdk) {
    Brisvane::Logger().LogError("AppLovin: no ad-mediation SDK");
    InvokeOnServiceInitialized(InitializationStatus::Failed);
    return;
  }
  // The lambda holds a bare this. The weak pointer to alive_, which ends with this object, lets
  // the event tell whether the target still exists.
  std::weak_ptr<const void> owner = alive_;
  sdkConnection_ = sdk->OnSdkInitialized.Add(owner, [this](bool success) { OnSdkInitialized(success); });

  auto advertising = Locator().Resolve<AdvertisingSettings>();
  auto appLovin = Locator().Resolve<AppLovinSdkSettings>();
  auto logging = Locator().Resolve<LoggingSettings>();
  auto facebook = Locator().ResolveInterface<IFacebookAdsAdapter>();

  // Consent is told only when it is settled outside the consent form: no consent manager (the
  // privacy window alone decides) or a player outside the consent region. While the form decides
  // (Required, Obtained) the SDK reads the stored TC string itself; while the library could not
  // tell (Unknown) nothing is said either, so no consent is claimed that the player never gave.
  auto consent = Locator().Resolve<IConsentManager>();
  if (!consent || (!consent->IsUserConsentMutable() && !consent->IsConsentStatusUnknown())) sdk->SetHasUserConsent(true);
  sdk->SetDoNotSell(false);

  sdk->SetSdkKey(appLovin ? appLovin->_sdkKey : std::string());
  sdk->SetVerboseLogging(logging ? logging->IsExternalSdkInfoLogEnabled() : false);
  sdk->SetCreativeDebuggerEnabled(false);

  std::vector<std::string> units;
  for (AdType type : {AdType::RewardedVideo, AdType::Interstitial, AdType::Banner}) {
    // A type is left out when it is disabled or has no module settings. If either settings object
    // is missing, the list stays empty and the SDK is still started.
    if (!advertising || !advertising->IsAdTypeEnabled(type) || !appLovin) continue;
    if (const auto* module = appLovin->GetAdModuleSettingsForAdType(type)) units.push_back(module->_androidModuleId);
  }

  if (facebook) {
    // The data processing options are set before the Facebook adapter starts, so that they already
    // apply to its start-up.
    facebook->SetDataProcessingOptions();
    facebook->Initialize();
  } else {
    Brisvane::Logger().LogWarning("Facebook Ads Adapter is missing");
  }

  // The old binding is removed first, so the Android helper replaces it instead of joining it.
  Locator().UnBind<IAdHelper>();
  Locator().Bind<IAdHelper>().FromInstance(std::make_shared<AndroidAdHelper>());

  sdk->InitializeSdk(units);

  if (!engine::Reachability::isOnline()) {
    Brisvane::Logger().LogWarning("AppLovin: no internet at start; the advertising start-up does not wait for the SDK");
    // The subscription is kept, so a later SDK report still reaches OnSdkInitialized, which
    // overwrites this flag and, on success, starts the modules.
    _isInitialized = true;
    InvokeOnServiceInitialized(InitializationStatus::Warning);
  }
}

void AppLovinAdvertisingServiceImplementor::OnSdkInitialized(bool success) {
  _isInitialized = success;
  InvokeOnServiceInitialized(success ? InitializationStatus::Success : InitializationStatus::Failed);
  // After a failure the subscription stays in place and the modules stay unstarted, so a later
  // successful report can still complete the start.
  if (!success) return;
  if (auto sdk = clients::AdMediationSdk::Current()) sdk->OnSdkInitialized.Remove(sdkConnection_);
  sdkConnection_ = 0;
  // Modules that do not implement IAdsInitializer are passed over.
  for (auto& module : SupportedAdsModules())
    if (auto initializer = std::dynamic_pointer_cast<IAdsInitializer>(module)) initializer->Initialize();
}

void AppLovinAdvertisingServiceImplementor::ValidateIntegration() {
  if (!_isInitialized) {
    Brisvane::Logger().LogInfo(ServiceName() + " is not initialized yet.");
    return;
  }
  if (auto sdk = clients::AdMediationSdk::Current()) sdk->ShowMediationDebugger();
}

}  // namespace brisvane
