/*
 * Turns a successful purchase into a Google Play business event with an integer amount.
 * LogPurchaseSuccess first has ParseAmount reduce the price text to its digits, and an amount that
 * does not fit stops the event before the client is called.
 */
#include "sdk/gameanalytics/GameAnalyticsInAppPurchases.h"

#include <charconv>
#include <cstdint>

#include "clients/gameanalytics/GameAnalyticsClient.h"
#include "sdk/core/Brisvane.h"

namespace brisvane {

std::optional<int> GameAnalyticsInAppPurchases::ParseAmount(const std::string& localizedPrice) {
  std::string digits;
  // The plain range test drops separators and the bytes of a currency sign alike, whatever the
  // locale: "$4.50" becomes "450".
  for (char c : localizedPrice)
    if (c >= '0' && c <= '9') digits.push_back(c);
  // A text without digits still yields an amount, so that purchase is reported with 0 and not left
  // out.
  if (digits.empty()) return 0;
  int32_t amount = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), amount);
  // "21474836.48" becomes 2147483648, one above the int32_t maximum; from_chars then reports an
  // error and the caller gets no amount.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return amount;
}

void GameAnalyticsInAppPurchases::LogPurchaseSuccess(const std::string& placement, const std::string&, const std::string& productId,
                                                     const std::string&, const std::string& productType,
                                                     const std::string& currencyCode, const std::string& localizedPrice,
                                                     const std::string&, const std::string& receipt, bool, const std::string&,
                                                     const std::string& androidPurchaseSignature, const std::string&) {
  const auto amount = ParseAmount(localizedPrice);
  if (!amount) {
    // A wrong amount would corrupt the revenue figures; the purchase is left out instead.
    Brisvane::Logger().LogError("GameAnalytics: the price \"" + localizedPrice + "\" of " + productId +
                                " is beyond the amount range; business event not sent");
    return;
  }
  clients::GameAnalyticsClient::Current().NewBusinessEventGooglePlay(currencyCode, *amount, productType, productId, placement, receipt,
                                                                     androidPurchaseSignature);
  Brisvane::Logger().LogEvent("GameAnalytics", "Item purchased (productId: " + productId + ")", static_cast<const VariantMap*>(nullptr));
}

}  // namespace brisvane
