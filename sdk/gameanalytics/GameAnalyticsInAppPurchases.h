#pragma once
// The GameAnalytics purchase reporter: one Google Play business event per successful purchase;
// every other purchase notification does nothing. Stateless.
#include <optional>
#include <string>

#include "sdk/analytics/AnalyticsInterfaces.h"

namespace brisvane {

class GameAnalyticsInAppPurchases final : public IAnalyticsInAppPurchases {
 public:
  void LogStoreShow() override {}
  void LogOfferShow(const std::string&, const std::string&, const std::string&) override {}
  void LogPurchaseInit(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&) override {}
  void LogPurchaseSuccess(const std::string& placement, const std::string& transactionId, const std::string& productId,
                          const std::string& productName, const std::string& productType, const std::string& currencyCode,
                          const std::string& localizedPrice, const std::string& realPrice, const std::string& receipt, bool isSandbox,
                          const std::string& googlePlayAppPublicKey, const std::string& androidPurchaseSignature,
                          const std::string& androidPurchaseJson) override;
  void LogPurchaseError(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
                        const std::string&, const std::string&) override {}

  // Every run of decimal digits of the price, joined: "1.99" gives 199, "1 299,00" 129900; 0
  // without digits. Nothing when the joined digits exceed the 32-bit range.
  static std::optional<int> ParseAmount(const std::string& localizedPrice);
};

}  // namespace brisvane
