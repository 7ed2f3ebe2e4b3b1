/*
 * Builds the store, offer and purchase events from the names and keys supplied by constants, then
 * hands them to analytics. The Log methods each fill a fresh map, the three purchase ones sharing
 * AddPriced for the product and price fields, and finish in Send, which applies the filter.
 * SetFilter can swap that filter at any time, so it affects later events only.
 */
#include "sdk/analytics/AbstractAnalyticsInAppPurchases.h"

#include <vector>

namespace brisvane {

AbstractAnalyticsInAppPurchases::AbstractAnalyticsInAppPurchases(std::shared_ptr<IAnalytics> analyticsService,
                                                                 std::shared_ptr<IPurchasesAnalyticsConstants> eventConstants,
                                                                 std::shared_ptr<IEventFilter> eventFilter)
    : analytics(std::move(analyticsService)), constants(std::move(eventConstants)), filter(std::move(eventFilter)) {
  // The Log methods and SetFilter use constants without a null check, so a caller passing null
  // gets the default names here.
  if (!constants) constants = std::make_shared<PurchasesAnalyticsConstants>();
}

// The filter sees the final event name, so names changed through constants must match the names
// the filter was built with.
bool AbstractAnalyticsInAppPurchases::CanSendEvent(const std::string& eventName) const { return !filter || filter->CanSendEvent(eventName); }

// Builds a list of blocked names and replaces the current filter entirely, including one given to
// the constructor; the two are not combined. Names are read from constants at the time of the
// call. A mask with only the PurchaseSuccess bit blocks the init and error events, and a mask of 0
// blocks all three.
void AbstractAnalyticsInAppPurchases::SetFilter(int mask) {
  std::vector<std::string> blocked;
  if (!(mask & static_cast<int>(PurchaseEventsMask::PurchaseClick))) blocked.push_back(constants->PurchaseInitEventName());
  if (!(mask & static_cast<int>(PurchaseEventsMask::PurchaseSuccess))) blocked.push_back(constants->PurchaseSucceedEventName());
  if (!(mask & static_cast<int>(PurchaseEventsMask::PurchaseFailed))) blocked.push_back(constants->PurchaseErrorEventName());
  // Made even when the list is empty, so a mask with all three bits also discards an earlier,
  // stricter filter.
  filter = std::make_shared<EventsFilter>(blocked);
}

void AbstractAnalyticsInAppPurchases::Send(const std::string& eventName, const VariantMap* properties) {
  // Analytics is tested first, so without it the filter is not asked at all.
  if (!analytics || !CanSendEvent(eventName)) return;
  analytics->SendEvent(eventName, properties, false);
}

// Adds the five fields common to init, success and error events. A key changed here changes in all
// three, while each caller sets its own fields, such as the placement, beforehand.
void AbstractAnalyticsInAppPurchases::AddPriced(VariantMap& d, const std::string& productId, const std::string& productName,
                                                const std::string& currencyCode, const std::string& localizedPrice,
                                                const std::string& realPrice) const {
  d.Set(constants->ProductIdParameterName(), productId);
  d.Set(constants->ProductNameParameterName(), productName);
  d.Set(constants->CurrencyCodeParameterName(), currencyCode);
  d.Set(constants->LocalizedPriceParameterName(), localizedPrice);
  d.Set(constants->RealPriceParameterName(), realPrice);
}

// Passes null rather than an empty map, so the store event has no properties.
void AbstractAnalyticsInAppPurchases::LogStoreShow() { Send(constants->StoreShowEventName(), nullptr); }

void AbstractAnalyticsInAppPurchases::LogOfferShow(const std::string& offerType, const std::string& offerName,
                                                   const std::string& productName) {
  VariantMap d;
  d.Set(constants->OfferTypeParameterName(), offerType);
  d.Set(constants->OfferNameParameterName(), offerName);
  d.Set(constants->ProductNameParameterName(), productName);
  // The map lives on this stack frame and is passed by address, so it is valid only until the call
  // returns.
  Send(constants->OfferShowEventName(), &d);
}

void AbstractAnalyticsInAppPurchases::LogPurchaseInit(const std::string& placement, const std::string& productId,
                                                      const std::string& productName, const std::string& currencyCode,
                                                      const std::string& localizedPrice, const std::string& realPrice) {
  VariantMap d;
  d.Set(constants->PlacementParameterName(), placement);
  AddPriced(d, productId, productName, currencyCode, localizedPrice, realPrice);
  Send(constants->PurchaseInitEventName(), &d);
}

// Differs from the init event by the transaction id. The unnamed arguments are accepted to satisfy
// the interface and go no further.
void AbstractAnalyticsInAppPurchases::LogPurchaseSuccess(const std::string& placement, const std::string& transactionId,
                                                         const std::string& productId, const std::string& productName,
                                                         const std::string&, const std::string& currencyCode,
                                                         const std::string& localizedPrice, const std::string& realPrice,
                                                         const std::string&, bool, const std::string&, const std::string&,
                                                         const std::string&) {
  VariantMap d;
  d.Set(constants->PlacementParameterName(), placement);
  d.Set(constants->TransactionIdParameterName(), transactionId);
  AddPriced(d, productId, productName, currencyCode, localizedPrice, realPrice);
  Send(constants->PurchaseSucceedEventName(), &d);
}

void AbstractAnalyticsInAppPurchases::LogPurchaseError(const std::string& placement, const std::string& errorMessage,
                                                       const std::string& productId, const std::string& productName,
                                                       const std::string& currencyCode, const std::string& localizedPrice,
                                                       const std::string& realPrice) {
  VariantMap d;
  d.Set(constants->PlacementParameterName(), placement);
  // The error text is passed on as received, with no shortening or mapping to a code.
  d.Set(constants->ErrorTextParameterName(), errorMessage);
  AddPriced(d, productId, productName, currencyCode, localizedPrice, realPrice);
  Send(constants->PurchaseErrorEventName(), &d);
}

}  // namespace brisvane
