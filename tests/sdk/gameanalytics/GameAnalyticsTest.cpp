/*
 * Checks the GameAnalytics service and its purchase adapter against a local client that records
 * what it is told. The fixture installs that client before each test and removes it afterwards. A
 * test drives the SDK objects and then reads the client's call list, its business events, the
 * captured log or the outbox lines. Price parsing is a static function, so a table of strings
 * covers it without the fixture.
 */
#include <gtest/gtest.h>

#include "clients/gameanalytics/GameAnalyticsClient.h"
#include "clients/outbox/Outbox.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Object.h"
#include "sdk/core/Brisvane.h"
#include "sdk/gameanalytics/GameAnalyticsInAppPurchases.h"
#include "sdk/gameanalytics/GameAnalyticsService.h"
#include "support/LogCapture.h"

namespace {

// The SDK, the outbox and the client in use are reached through static calls, so leftovers of one
// test would be visible to the next. SetUp clears all three before anything else happens.
class GameAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    brisvane::Brisvane::Reset();
    clients::Outbox::Clear();
    client = std::make_shared<clients::LocalGameAnalytics>();
    clients::GameAnalyticsClient::Use(client);
  }
  void TearDown() override {
    clients::GameAnalyticsClient::Use(nullptr);
    brisvane::Brisvane::Reset();
  }
  std::shared_ptr<clients::LocalGameAnalytics> client;
  testing_support::LogCapture log;
  engine::Engine engine;
};

// The call list is compared whole, so an added, missing or reordered client call fails here.
TEST_F(GameAnalyticsTest, InitializeBringsUpTheLibraryInOrderAndAlwaysSucceeds) {
  brisvane::GameAnalyticsService service;
  service.ResolveDependencies(brisvane::Brisvane::ServiceLocator());
  std::vector<brisvane::InitializationStatus> statuses;
  auto connection1 = service.OnServiceInitialized.Add([&](brisvane::IInitializable*, brisvane::InitializationStatus s) { statuses.push_back(s); });
  service.Initialize(true);
  EXPECT_EQ(statuses, std::vector<brisvane::InitializationStatus>{brisvane::InitializationStatus::Success});
  EXPECT_EQ(client->calls, (std::vector<std::string>{"SetInfoLogBuild(true)", "Initialize", "SubscribeMediationImpressions"}));
  EXPECT_NE(engine::Object::FindObjectOfType<clients::GameAnalyticsObject>(), nullptr);
  EXPECT_TRUE(log.Contains("Initialize GameAnalytics"));
}

// Each refused event costs exactly one error, hence the count of 2, and neither may reach the
// client or the outbox.
TEST_F(GameAnalyticsTest, GenericEventsAreRefusedEvenBlankOnes) {
  brisvane::GameAnalyticsService service;
  brisvane::VariantMap properties{{"a", 1}};
  service.SendEvent("level_up", &properties, true);
  service.SendEvent("", nullptr, false);
  EXPECT_EQ(log.Count(engine::LogSeverity::Error), 2);
  EXPECT_TRUE(log.Contains("GameAnalytics event sending not supported"));
  EXPECT_TRUE(client->calls.empty());
  EXPECT_TRUE(clients::Outbox::Lines("gameanalytics").empty());
}

// No amount means the digits do not fit an int. That differs from 0, the answer for text without
// digits.
struct AmountCase {
  const char* price;
  std::optional<int> amount;
};

class Amount : public ::testing::TestWithParam<AmountCase> {};

TEST_P(Amount, JoinsEveryDigitRun) { EXPECT_EQ(brisvane::GameAnalyticsInAppPurchases::ParseAmount(GetParam().price), GetParam().amount); }

// Separators are dropped and the digits joined, so 4.99 gives 499 and 1 299,00 gives 129900.
// Nothing is scaled to two decimals: 3.5 gives 35 and 10 stays 10. 2147483647 is the largest
// 32-bit int and still passes.
INSTANTIATE_TEST_SUITE_P(Prices, Amount,
                         ::testing::Values(AmountCase{"4.99", 499}, AmountCase{"1 299,00", 129900}, AmountCase{"3.5", 35},
                                           AmountCase{"10", 10}, AmountCase{"free", 0}, AmountCase{"", 0},
                                           AmountCase{"2147483647", 2147483647}, AmountCase{"99 999 999 999,00", std::nullopt}));

TEST_F(GameAnalyticsTest, PurchaseSuccessSendsOneBusinessEventAndOthersNothing) {
  brisvane::GameAnalyticsInAppPurchases purchases;
  purchases.LogStoreShow();
  purchases.LogOfferShow("t", "o", "p");
  purchases.LogPurchaseInit("shop", "sku1", "Gems", "USD", "4.99", "4.99");
  purchases.LogPurchaseError("shop", "cancelled", "sku1", "Gems", "USD", "4.99", "4.99");
  EXPECT_TRUE(client->businessEvents.empty());
  purchases.LogPurchaseSuccess("shop", "tr-1", "sku1", "Gems", "consumable", "USD", "4.99", "4.99", "receipt", false, "key", "sig", "{}");
  ASSERT_EQ(client->businessEvents.size(), 1u);
  const auto& e = client->businessEvents[0];
  EXPECT_EQ(e.currency, "USD");
  EXPECT_EQ(e.amount, 499);
  EXPECT_EQ(e.itemType, "consumable");
  EXPECT_EQ(e.itemId, "sku1");
  EXPECT_EQ(e.cartType, "shop");
  EXPECT_EQ(e.receipt, "receipt");
  EXPECT_EQ(e.signature, "sig");
  const auto lines = clients::Outbox::Lines("gameanalytics");
  ASSERT_EQ(lines.size(), 1u);
  // The event held by the client keeps the receipt, but the outbox line must not.
  EXPECT_EQ(lines[0].find("receipt\""), std::string::npos) << "the receipt is not written out: " << lines[0];

  purchases.LogPurchaseSuccess("shop", "tr-2", "sku2", "Gems", "consumable", "USD", "99999999999", "", "", false, "", "", "");
  EXPECT_EQ(client->businessEvents.size(), 1u) << "an amount beyond the range is not sent as a wrong number";
}

}  // namespace
