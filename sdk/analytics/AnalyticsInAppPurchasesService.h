/*
 * Passes store, offer and purchase reports on to the registered IAnalyticsInAppPurchases objects.
 * The service implements the same interface as its targets, so a caller makes one call and needs
 * no knowledge of who listens. It adds no data and keeps no state besides the registry.
 */
#pragma once
#include <memory>

#include "sdk/analytics/AnalyticsInterfaces.h"
#include "sdk/analytics/Registry.h"

namespace brisvane {

// Adds registration to the reporting interface, so adapters and reporting code can share one
// resolved object.
class IAnalyticsInAppPurchasesService : public IAnalyticsInAppPurchases {
 public:
  virtual void AddAnalyticsInAppPurchases(std::shared_ptr<IAnalyticsInAppPurchases> purchases) = 0;
};

class AnalyticsInAppPurchasesService final : public IAnalyticsInAppPurchasesService {
 public:
  // The service is itself an IAnalyticsInAppPurchases, so the compiler would accept it as its own
  // entry. Its address goes to Add along with the new object.
  void AddAnalyticsInAppPurchases(std::shared_ptr<IAnalyticsInAppPurchases> purchases) override { items_.Add(std::move(purchases), this); }
  void LogStoreShow() override {
    items_.ForEach([](IAnalyticsInAppPurchases& x) { x.LogStoreShow(); });
  }
  void LogOfferShow(const std::string& offerType, const std::string& offerName, const std::string& productName) override {
    items_.ForEach([&](IAnalyticsInAppPurchases& x) { x.LogOfferShow(offerType, offerName, productName); });
  }
  void LogPurchaseInit(const std::string& placement, const std::string& productId, const std::string& productName,
                       const std::string& currencyCode, const std::string& localizedPrice, const std::string& realPrice) override {
    // The lambda captures the arguments by reference, so a reporter that needs a string after the
    // call must copy it.
    items_.ForEach([&](IAnalyticsInAppPurchases& x) {
      x.LogPurchaseInit(placement, productId, productName, currencyCode, localizedPrice, realPrice);
    });
  }
  void LogPurchaseSuccess(const std::string& placement, const std::string& transactionId, const std::string& productId,
                          const std::string& productName, const std::string& productType, const std::string& currencyCode,
                          const std::string& localizedPrice, const std::string& realPrice, const std::string& receipt, bool isSandbox,
                          const std::string& key, const std::string& signature, const std::string& json) override {
    items_.ForEach([&](IAnalyticsInAppPurchases& x) {
      // Arguments are matched by position, and all but isSandbox are strings, so two swapped ones
      // would still compile. The last three fill googlePlayAppPublicKey, androidPurchaseSignature
      // and androidPurchaseJson of the interface.
      x.LogPurchaseSuccess(placement, transactionId, productId, productName, productType, currencyCode, localizedPrice, realPrice,
                           receipt, isSandbox, key, signature, json);
    });
  }
  void LogPurchaseError(const std::string& placement, const std::string& errorMessage, const std::string& productId,
                        const std::string& productName, const std::string& currencyCode, const std::string& localizedPrice,
                        const std::string& realPrice) override {
    // A failed purchase has no transaction id to pass. The error message takes the second
    // position, where the success report has that id.
    items_.ForEach([&](IAnalyticsInAppPurchases& x) {
      x.LogPurchaseError(placement, errorMessage, productId, productName, currencyCode, localizedPrice, realPrice);
    });
  }

 private:
  Registry<IAnalyticsInAppPurchases> items_;
};

}  // namespace brisvane
