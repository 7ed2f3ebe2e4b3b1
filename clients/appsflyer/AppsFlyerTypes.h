#pragma once
// The data the attribution client passes in and out.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace clients {

// Ordered text pairs, as the client takes event values and link parameters.
using AppsFlyerPairs = std::vector<std::pair<std::string, std::string>>;

enum class DeepLinkStatus { FOUND = 0, NOT_FOUND = 1, ERROR = 2 };

// The arguments of the client's deep-link event. `deepLink` is a JSON object, absent when none.
struct DeepLinkEventsArgs {
  DeepLinkStatus status = DeepLinkStatus::NOT_FOUND;
  std::optional<nlohmann::ordered_json> deepLink;
  std::string error;
};

enum class MediationNetwork { IronSource = 2, ApplovinMax = 3, Custom = 13 };

struct AFAdRevenueData {
  std::string monetizationNetwork;
  MediationNetwork mediationNetwork = MediationNetwork::Custom;
  std::string currencyIsoCode;
  double eventRevenue = 0.0;
};

// Consent given explicitly; an unset flag is not sent.
struct AppsFlyerConsent {
  std::optional<bool> isUserSubjectToGDPR;
  std::optional<bool> hasConsentForDataUsage;
  std::optional<bool> hasConsentForAdsPersonalization;
  std::optional<bool> hasConsentForAdStorage;
};

// What the client calls back on the callback component's object.
class IAppsFlyerConversionData {
 public:
  virtual ~IAppsFlyerConversionData() = default;
  virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class IAppsFlyerUserInvite {
 public:
  virtual ~IAppsFlyerUserInvite() = default;
  virtual void onInviteLinkGenerated(const std::string& link) = 0;
  virtual void onInviteLinkGeneratedFailure(const std::string& error) = 0;
  virtual void onOpenStoreLinkGenerated(const std::string& link) = 0;
};

}  // namespace clients
