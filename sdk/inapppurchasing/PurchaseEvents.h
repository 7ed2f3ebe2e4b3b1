#pragma once
// The game's entry for store, offer and purchase analytics: every call goes to the SDK's
// purchase-analytics service, which hands it to each registered purchase reporter. Prices are
// passed on as invariant text with two decimals ("4.50"). Before the analytics module is
// installed there is no service and the calls do nothing. Main thread only.
#include <memory>
#include <string>

namespace brisvane {

class IAnalyticsInAppPurchasesService;

class PurchaseEvents {
 public:
  static void LogStoreShow();
  static void LogOfferShow(const std::string& offerType, const std::string& offerName, const std::string& productName);
  static void LogPurchaseInit(const std::string& placement, const std::string& productId, const std::string& productName,
                              const std::string& currencyCode, float localizedPrice, float realPrice);
  static void LogPurchaseSuccess(const std::string& placement, const std::string& transactionId, const std::string& productId,
                                 const std::string& productName, const std::string& productType, const std::string& currencyCode,
                                 const std::string& receipt, bool isSandbox, float localizedPrice, float realPrice,
                                 const std::string& googlePlayAppPublicKey, const std::string& androidPurchaseSignature,
                                 const std::string& androidPurchaseJson);
  static void LogPurchaseError(const std::string& placement, const std::string& errorMessage, const std::string& productId,
                               const std::string& productName, const std::string& currencyCode, float localizedPrice, float realPrice);

  // Forgets the kept service (the SDK was reset).
  static void Reset();

 private:
  static std::shared_ptr<IAnalyticsInAppPurchasesService> Service();
};

}  // namespace brisvane
