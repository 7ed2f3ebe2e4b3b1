/*
 * Passes start-up and limited data use on to the Audience Network client, and offers the adapter
 * to other modules through the service locator. The data options do not depend on the initialized
 * flag, so they can be set before or after Initialize.
 */
#include "sdk/facebookadsadapter/FacebookAdsAdapter.h"

#include "clients/facebook/FacebookClient.h"
#include "sdk/core/Brisvane.h"

namespace brisvane {

void FacebookAdsAdapter::Initialize() {
  if (isInitialized_) return;
  // Set before the library is called, so a nested call returns at once.
  isInitialized_ = true;
  auto& audience = clients::AudienceNetworkClient::Current();
  Brisvane::Logger().LogInfo("Initializing Facebook Ads Adapter: " + audience.BuildVersion());
  audience.Initialize();
}

void FacebookAdsAdapter::SetDataProcessingOptions() {
  Brisvane::Logger().LogInfo("Enable Facebook Audience Network LDU");
  clients::AudienceNetworkClient::Current().SetDataProcessingOptions(
      FacebookSDKConstants::DataProcessingStrings(), FacebookSDKConstants::DataProcessingCountry, FacebookSDKConstants::DataProcessingState);
}

void FacebookAdsAdapterInstaller::Install() { ServiceLocator().Bind<IFacebookAdsAdapter>().AsSingleton<FacebookAdsAdapter>(); }

void FacebookAdsAdapterConfiguration::Configure() {
  Brisvane::ServiceLocator().AddInstaller(std::make_shared<FacebookAdsAdapterInstaller>());
}

}  // namespace brisvane
