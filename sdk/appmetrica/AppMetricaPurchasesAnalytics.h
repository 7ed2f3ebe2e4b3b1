/*
 * Gives the shared in-app purchase reporter three fixed event names: the constants class supplies
 * click, success and failure names, and the reporter passes an instance of it to its base when
 * constructed.
 */
#pragma once
// Purchase reports for AppMetrica under its own names; store and offer notifications send nothing.
#include "sdk/analytics/AbstractAnalyticsInAppPurchases.h"

namespace brisvane {

class AppMetricaPurchasesAnalyticsConstants final : public PurchasesAnalyticsConstants {
 public:
  std::string PurchaseInitEventName() const override { return "purchase_click"; }
  std::string PurchaseSucceedEventName() const override { return "purchase_success"; }
  std::string PurchaseErrorEventName() const override { return "purchase_failed"; }
};

class AppMetricaPurchasesAnalytics final : public AbstractAnalyticsInAppPurchases {
 public:
  explicit AppMetricaPurchasesAnalytics(std::shared_ptr<IAnalytics> analytics)
      : AbstractAnalyticsInAppPurchases(std::move(analytics), std::make_shared<AppMetricaPurchasesAnalyticsConstants>()) {}

  // Overridden with an empty body, so a store display ends here and never reaches the base class.
  void LogStoreShow() override {}
  void LogOfferShow(const std::string&, const std::string&, const std::string&) override {}
};

}  // namespace brisvane
