#include <gtest/gtest.h>

#include <algorithm>

#include "clients/facebook/FacebookClient.h"
#include "engine/runtime/Engine.h"
#include "sdk/core/Brisvane.h"
#include "sdk/facebook/FacebookAnalyticsService.h"
#include "sdk/facebookadsadapter/FacebookAdsAdapter.h"
#include "support/LogCapture.h"

namespace {

using brisvane::InitializationStatus;

class FacebookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    brisvane::Brisvane::Reset();
    client = std::make_shared<clients::LocalFacebookClient>();
    clients::FacebookClient::Use(client);
    audience = std::make_shared<clients::LocalAudienceNetwork>();
    clients::AudienceNetworkClient::Use(audience);
    service = std::make_shared<brisvane::FacebookAnalyticsService>();
    // The subscription is tied to the service by a weak pointer, while the handler writes into the
    // fixture. That works because statuses is declared before service and so is destroyed after
    // it.
    service->OnServiceInitialized.Add(std::weak_ptr<const void>(service), [this](brisvane::IInitializable*, InitializationStatus s) { statuses.push_back(s); });
  }
  void TearDown() override {
    clients::FacebookClient::Use(nullptr);
    clients::AudienceNetworkClient::Use(nullptr);
    brisvane::Brisvane::Reset();
  }
  std::vector<InitializationStatus> statuses;
  std::shared_ptr<clients::LocalFacebookClient> client;
  std::shared_ptr<clients::LocalAudienceNetwork> audience;
  std::shared_ptr<brisvane::FacebookAnalyticsService> service;
  testing_support::LogCapture log;
  engine::Engine engine;
};

TEST_F(FacebookTest, InitialisesWithLimitedDataUseAndTrackingFlagThenActivates) {
  service->Initialize(false);
  EXPECT_TRUE(statuses.empty()) << "reports only when the client calls back";
  engine.Tick();
  EXPECT_EQ(statuses, std::vector<InitializationStatus>{InitializationStatus::Success});
  ASSERT_TRUE(client->dataProcessing);
  EXPECT_EQ(client->dataProcessing->options, std::vector<std::string>{"LDU"});
  EXPECT_EQ(client->dataProcessing->country, 0);
  EXPECT_EQ(client->advertiserTracking, false);
  EXPECT_EQ(client->advertiserIdCollection, false);
  // The order matters: the data processing options and both advertiser flags are set before
  // ActivateApp, so activation already runs under them.
  EXPECT_EQ(client->calls, (std::vector<std::string>{"Init", "SetDataProcessingOptions", "SetAdvertiserTrackingEnabled",
                                                     "SetAdvertiserIDCollectionEnabled", "ActivateApp"}));
  EXPECT_TRUE(log.Contains("Enable Facebook Core LDU"));
}

TEST_F(FacebookTest, ClientNotInitialisedReportsFailedWithoutActivation) {
  // The client still calls back but stays uninitialized. The tracking flag is passed on even then;
  // only activation is left out.
  client->initializes = false;
  service->Initialize(true);
  engine.Tick();
  EXPECT_EQ(statuses, std::vector<InitializationStatus>{InitializationStatus::Failed});
  EXPECT_EQ(client->activateAppCalls, 0);
  EXPECT_EQ(client->advertiserTracking, true);
  EXPECT_TRUE(log.Contains("Facebook SDK is not initialized"));
}

TEST_F(FacebookTest, EventsAreRefused) {
  brisvane::VariantMap p{{"a", 1}};
  // Events are refused with or without properties and also with an empty name, one error for each
  // call, hence the count of 2.
  service->SendEvent("purchase", &p, true);
  service->SendEvent("", nullptr, false);
  EXPECT_EQ(log.Count(engine::LogSeverity::Error), 2);
  EXPECT_TRUE(log.Contains("Facebook Analytics event sending not supported"));
}

TEST_F(FacebookTest, AdsAdapterIsBoundWithAdvertisingServicesAndSetsAudienceNetworkLdu) {
  brisvane::FacebookAdsAdapterConfiguration::Configure();
  // Configure alone does not make the adapter resolvable here; the installers have to run before
  // Resolve.
  brisvane::Brisvane::ServiceLocator().ProcessInstallers();
  auto adapter = brisvane::Brisvane::ServiceLocator().Resolve<brisvane::IFacebookAdsAdapter>();
  ASSERT_TRUE(adapter);
  adapter->SetDataProcessingOptions();
  ASSERT_TRUE(audience->dataProcessing);
  EXPECT_EQ(audience->dataProcessing->options, std::vector<std::string>{"LDU"});
  // Setting the options must not start the library, so that limited data use is in place before
  // Initialize.
  EXPECT_EQ(audience->initializeCalls, 0);
  adapter->Initialize();
  EXPECT_EQ(audience->initializeCalls, 1);
  EXPECT_TRUE(log.Contains("Initializing Facebook Ads Adapter: 6.16.0-local"));
  // A second call reaches neither the library nor the log, which is why the message is counted
  // below instead of only searched for.
  adapter->Initialize();
  EXPECT_EQ(audience->initializeCalls, 1) << "the library is started once";
  EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                          [](const auto& l) { return l.text.find("Initializing Facebook Ads Adapter") != std::string::npos; }),
            1);
  EXPECT_TRUE(log.Contains("Enable Facebook Audience Network LDU"));
}

}  // namespace
