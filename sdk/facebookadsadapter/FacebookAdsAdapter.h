#pragma once
// Limited data use on the Audience Network library, set by the ad-network module before the
// mediation starts.
#include <string>
#include <vector>

#include "sdk/analytics/AdapterContracts.h"
#include "sdk/core/AbstractServiceInstaller.h"

namespace brisvane {

class FacebookAdsAdapter final : public IFacebookAdsAdapter {
 public:
  struct FacebookSDKConstants {
    static const std::vector<std::string>& DataProcessingStrings() {
      static const std::vector<std::string> options = {"LDU"};
      return options;
    }
    static constexpr int DataProcessingCountry = 0;
    static constexpr int DataProcessingState = 0;
  };

  // The first call starts the Audience Network library; later calls do nothing.
  void Initialize() override;
  void SetDataProcessingOptions() override;
  bool IsInitialized() const { return isInitialized_; }

 private:
  bool isInitialized_ = false;
};

// Binds IFacebookAdsAdapter with the advertising services.
class FacebookAdsAdapterInstaller final : public AbstractServiceInstaller {
 public:
  InstallerPriority Priority() const override { return InstallerPriority::AdvertisingService; }

 protected:
  void Install() override;
};

class FacebookAdsAdapterConfiguration {
 public:
  static void Configure();
};

}  // namespace brisvane
