/*
 * Follows purchase calls from the static PurchaseEvents facade, through the service bound in the
 * locator, to a recording implementation added to that service. The journal turns each call into
 * one text line, so arguments, call order and price format are compared in one go. The SDK and the
 * facade are both reset first, and a call only arrives once a service is bound.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "sdk/analytics/AnalyticsInAppPurchasesService.h"
#include "sdk/core/Brisvane.h"
#include "sdk/inapppurchasing/PurchaseEvents.h"

namespace {

// Parameters without a name are not recorded, such as the product name, so the comparison says
// nothing about them.
struct Journal final : brisvane::IAnalyticsInAppPurchases {
  std::vector<std::string> lines;
  void LogStoreShow() override { lines.push_back("store"); }
  void LogOfferShow(const std::string& t, const std::string& o, const std::string& p) override { lines.push_back("offer " + t + o + p); }
  void LogPurchaseInit(const std::string& pl, const std::string& id, const std::string&, const std::string& cur, const std::string& lp,
                       const std::string& rp) override {
    lines.push_back("init " + pl + " " + id + " " + cur + " " + lp + " " + rp);
  }
  // Prices come before the receipt here, while the facade takes the receipt and the flag ahead of
  // the prices. The recorded line therefore also proves that the arguments are reordered
  // correctly.
  void LogPurchaseSuccess(const std::string& pl, const std::string& tr, const std::string& id, const std::string&, const std::string& type,
                          const std::string&, const std::string& lp, const std::string& rp, const std::string& receipt, bool sandbox,
                          const std::string&, const std::string& sig, const std::string&) override {
    lines.push_back("ok " + pl + " " + tr + " " + id + " " + type + " " + lp + " " + rp + " " + receipt + " " + (sandbox ? "1" : "0") +
                    " " + sig);
  }
  void LogPurchaseError(const std::string& pl, const std::string& err, const std::string&, const std::string&, const std::string&,
                        const std::string& lp, const std::string& rp) override {
    lines.push_back("error " + pl + " " + err + " " + lp + " " + rp);
  }
};

TEST(PurchaseEventsTest, ForwardsEveryCallWithPricesAsTwoDecimalInvariantText) {
  engine::Engine engine;
  brisvane::Brisvane::Reset();
  brisvane::PurchaseEvents::Reset();
  brisvane::PurchaseEvents::LogStoreShow();  // no service bound yet: nothing, no crash

  auto service = std::make_shared<brisvane::AnalyticsInAppPurchasesService>();
  // The test holds its own pointer to the journal, so the lines stay readable after the SDK is
  // reset.
  auto journal = std::make_shared<Journal>();
  service->AddAnalyticsInAppPurchases(journal);
  // The expected list has a single store entry, from the call after this binding. The earlier call
  // was not kept for later delivery.
  brisvane::Brisvane::ServiceLocator().Bind<brisvane::IAnalyticsInAppPurchasesService>().FromInstance(service);

  brisvane::PurchaseEvents::LogStoreShow();
  brisvane::PurchaseEvents::LogOfferShow("t", "o", "p");
  // Prices go in as floats: 4.5 becomes 4.50, 0.1 becomes 0.10, and further down 1234.567 is
  // rounded to 1234.57 without a thousands separator.
  brisvane::PurchaseEvents::LogPurchaseInit("shop", "sku", "Gems", "EUR", 4.5f, 0.1f);
  brisvane::PurchaseEvents::LogPurchaseSuccess("shop", "tr", "sku", "Gems", "consumable", "EUR", "rc", true, 1234.567f, 3.f, "key", "sig",
                                               "{}");
  brisvane::PurchaseEvents::LogPurchaseError("shop", "cancelled", "sku", "Gems", "EUR", 0.f, 19.99f);
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"store", "offer top", "init shop sku EUR 4.50 0.10",
                                                      "ok shop tr sku consumable 1234.57 3.00 rc 1 sig", "error shop cancelled 0.00 19.99"}));

  // After a reset the facade finds the new SDK's service, not the old one.
  brisvane::Brisvane::Reset();
  // A facade that still reached the old service would add a sixth line to the journal.
  service.reset();
  brisvane::PurchaseEvents::LogStoreShow();
  EXPECT_EQ(journal->lines.size(), 5u);
  brisvane::Brisvane::Reset();
}

}  // namespace
