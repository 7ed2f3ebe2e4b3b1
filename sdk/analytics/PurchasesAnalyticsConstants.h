/*
 * Supplies the strings that purchase reports carry, reached through virtual getters so that a
 * reporter written against the interface can work with another naming scheme. The concrete class
 * returns fixed literals and keeps no state, so one instance can serve several reporters. The mask
 * enum is separate from the names: its values are single bits, meant to be combined into an int
 * filter.
 */
#pragma once
// Event names and keys of the purchase reports.
#include <string>

namespace brisvane {

// Flags: which purchase events a service reports.
enum class PurchaseEventsMask { PurchaseClick = 1, PurchaseSuccess = 2, PurchaseFailed = 4 };
// Returns an int because a combination such as PurchaseClick | PurchaseFailed = 1 | 4 = 5 matches
// no enumerator. A third flag cannot be chained onto that int without a cast, since a scoped enum
// does not convert by itself.
constexpr int operator|(PurchaseEventsMask a, PurchaseEventsMask b) { return static_cast<int>(a) | static_cast<int>(b); }

class IPurchasesAnalyticsConstants {
 public:
  virtual ~IPurchasesAnalyticsConstants() = default;
  virtual std::string StoreShowEventName() const = 0;
  virtual std::string OfferShowEventName() const = 0;
  virtual std::string PurchaseInitEventName() const = 0;
  virtual std::string PurchaseSucceedEventName() const = 0;
  virtual std::string PurchaseErrorEventName() const = 0;
  virtual std::string OfferTypeParameterName() const = 0;
  virtual std::string OfferNameParameterName() const = 0;
  virtual std::string ProductNameParameterName() const = 0;
  virtual std::string ProductIdParameterName() const = 0;
  virtual std::string PlacementParameterName() const = 0;
  virtual std::string CurrencyCodeParameterName() const = 0;
  virtual std::string LocalizedPriceParameterName() const = 0;
  virtual std::string RealPriceParameterName() const = 0;
  virtual std::string ErrorTextParameterName() const = 0;
  virtual std::string TransactionIdParameterName() const = 0;
};

// The getter names and the strings differ in places, for example ProductId gives "sku", so search
// for the string when tracing a report.
class PurchasesAnalyticsConstants : public IPurchasesAnalyticsConstants {
 public:
  std::string StoreShowEventName() const override { return "iap_open_store"; }
  std::string OfferShowEventName() const override { return "iap_offer"; }
  std::string PurchaseInitEventName() const override { return "iap_buy"; }
  std::string PurchaseSucceedEventName() const override { return "iap_buy_ok"; }
  // Success and failure both extend "iap_buy", so a prefix match on that text catches all three
  // events.
  std::string PurchaseErrorEventName() const override { return "iap_buy_error"; }
  std::string OfferTypeParameterName() const override { return "type_offer"; }
  std::string OfferNameParameterName() const override { return "offer_name"; }
  std::string ProductNameParameterName() const override { return "product"; }
  std::string ProductIdParameterName() const override { return "sku"; }
  std::string PlacementParameterName() const override { return "placement"; }
  std::string CurrencyCodeParameterName() const override { return "cur"; }
  std::string LocalizedPriceParameterName() const override { return "amt_cur"; }
  // Differs from the localized price's key, so one property map can hold both amounts.
  std::string RealPriceParameterName() const override { return "amt_usd"; }
  std::string ErrorTextParameterName() const override { return "error_text"; }
  std::string TransactionIdParameterName() const override { return "tr_id"; }
};

}  // namespace brisvane
