#pragma once
// Base of the purchase reporters: "iap_open_store", "iap_offer", "iap_buy", "iap_buy_ok" and
// "iap_buy_error", each dropped when the reporter's filter refuses it.
#include <memory>
#include <string>

#include "sdk/analytics/AnalyticsInterfaces.h"
#include "sdk/analytics/IAnalytics.h"
#include "sdk/analytics/IEventFilter.h"
#include "sdk/analytics/PurchasesAnalyticsConstants.h"

namespace brisvane {

class AbstractAnalyticsInAppPurchases : public IAnalyticsInAppPurchases {
 public:
  explicit AbstractAnalyticsInAppPurchases(std::shared_ptr<IAnalytics> analytics)
      : AbstractAnalyticsInAppPurchases(std::move(analytics), std::make_shared<PurchasesAnalyticsConstants>()) {}
  AbstractAnalyticsInAppPurchases(std::shared_ptr<IAnalytics> analytics, std::shared_ptr<IPurchasesAnalyticsConstants> constants,
                                  std::shared_ptr<IEventFilter> filter = nullptr);

  void LogStoreShow() override;
  void LogOfferShow(const std::string& offerType, const std::string& offerName, const std::string& productName) override;
  void LogPurchaseInit(const std::string& placement, const std::string& productId, const std::string& productName,
                       const std::string& currencyCode, const std::string& localizedPrice, const std::string& realPrice) override;
  // The product type, receipt, sandbox flag, store key, signature and purchase text are not sent.
  void LogPurchaseSuccess(const std::string& placement, const std::string& transactionId, const std::string& productId,
                          const std::string& productName, const std::string& productType, const std::string& currencyCode,
                          const std::string& localizedPrice, const std::string& realPrice, const std::string& receipt, bool isSandbox,
                          const std::string& googlePlayAppPublicKey, const std::string& androidPurchaseSignature,
                          const std::string& androidPurchaseJson) override;
  void LogPurchaseError(const std::string& placement, const std::string& errorMessage, const std::string& productId,
                        const std::string& productName, const std::string& currencyCode, const std::string& localizedPrice,
                        const std::string& realPrice) override;

  // Blocks the purchase events whose bit (PurchaseEventsMask) is missing from `mask`; the store
  // and offer events are never blocked by it.
  void SetFilter(int mask);
  // True without a filter.
  bool CanSendEvent(const std::string& eventName) const;

 protected:
  std::shared_ptr<IAnalytics> analytics;
  std::shared_ptr<IPurchasesAnalyticsConstants> constants;
  std::shared_ptr<IEventFilter> filter;

 private:
  void Send(const std::string& eventName, const VariantMap* properties);
  void AddPriced(VariantMap& d, const std::string& productId, const std::string& productName, const std::string& currencyCode,
                 const std::string& localizedPrice, const std::string& realPrice) const;
};

}  // namespace brisvane
