/*
 * Forwards the game's store and purchase notices to the purchase-analytics service. Each call gets
 * the service from Service(), which reuses a weakly kept pointer or asks the locator again, and
 * does nothing when there is none. Prices arrive as floats and leave as text made by Price.
 */
#include "sdk/inapppurchasing/PurchaseEvents.h"

#include "sdk/analytics/AnalyticsInAppPurchasesService.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/CommonUtility.h"

namespace brisvane {
namespace {
// Weak: the locator owns the service; a reset SDK makes a new one, which is then looked up again.
std::weak_ptr<IAnalyticsInAppPurchasesService>& Kept() {
  // A function-local static is built on first use, so it does not depend on the initialisation
  // order of other files.
  static std::weak_ptr<IAnalyticsInAppPurchasesService> kept;
  return kept;
}
// The fixed two decimals matter to GameAnalyticsInAppPurchases, which joins the digits: 4.5 is
// sent as "4.50" and counted as 450, where "4.5" would give 45.
std::string Price(float value) { return CommonUtility::ToStringInvariant(value, 2); }
}  // namespace

std::shared_ptr<IAnalyticsInAppPurchasesService> PurchaseEvents::Service() {
  if (auto service = Kept().lock()) return service;
  auto service = Brisvane::ServiceLocator().Resolve<IAnalyticsInAppPurchasesService>();
  // A null result leaves the weak pointer empty, so the next call asks the locator again and picks
  // up a service installed in the meantime.
  Kept() = service;
  return service;
}

// Needed when something still holds the old service after a reset: the weak pointer would
// otherwise go on locking it.
void PurchaseEvents::Reset() { Kept().reset(); }

void PurchaseEvents::LogStoreShow() {
  if (auto s = Service()) s->LogStoreShow();
}

void PurchaseEvents::LogOfferShow(const std::string& offerType, const std::string& offerName, const std::string& productName) {
  if (auto s = Service()) s->LogOfferShow(offerType, offerName, productName);
}

void PurchaseEvents::LogPurchaseInit(const std::string& placement, const std::string& productId, const std::string& productName,
                                     const std::string& currencyCode, float localizedPrice, float realPrice) {
  if (auto s = Service()) s->LogPurchaseInit(placement, productId, productName, currencyCode, Price(localizedPrice), Price(realPrice));
}

void PurchaseEvents::LogPurchaseSuccess(const std::string& placement, const std::string& transactionId, const std::string& productId,
                                        const std::string& productName, const std::string& productType, const std::string& currencyCode,
                                        const std::string& receipt, bool isSandbox, float localizedPrice, float realPrice,
                                        const std::string& googlePlayAppPublicKey, const std::string& androidPurchaseSignature,
                                        const std::string& androidPurchaseJson) {
  // The order changes here: the prices come after the sandbox flag in this method but before the
  // receipt in the service's call. Several neighbouring arguments are strings, so a swap would
  // compile unnoticed.
  if (auto s = Service())
    s->LogPurchaseSuccess(placement, transactionId, productId, productName, productType, currencyCode, Price(localizedPrice),
                          Price(realPrice), receipt, isSandbox, googlePlayAppPublicKey, androidPurchaseSignature, androidPurchaseJson);
}

void PurchaseEvents::LogPurchaseError(const std::string& placement, const std::string& errorMessage, const std::string& productId,
                                      const std::string& productName, const std::string& currencyCode, float localizedPrice,
                                      float realPrice) {
  if (auto s = Service())
    s->LogPurchaseError(placement, errorMessage, productId, productName, currencyCode, Price(localizedPrice), Price(realPrice));
}

}  // namespace brisvane
