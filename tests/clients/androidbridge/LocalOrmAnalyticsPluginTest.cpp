/*
 * Logs events into the local analytics plugin and reads back what it wrote to the outbox under
 * "ormanalytics". Events queue per instance and leave on a forced send, on a full queue or on
 * application quit, in each case only for an instance that has been initialised. Each record is a
 * JSON line that joins the event with its instance's state.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "clients/androidbridge/LocalOrmAnalyticsPlugin.h"
#include "clients/outbox/Outbox.h"

namespace {

class LocalOrmAnalyticsPluginTest : public ::testing::Test {
 protected:
  // The outbox is static and outlives a fixture, so lines left by another test would spoil the
  // counts; it is cleared on both sides.
  void SetUp() override { clients::Outbox::Clear(); }
  void TearDown() override { clients::Outbox::Clear(); }
  clients::LocalOrmAnalyticsPlugin plugin;
};

TEST_F(LocalOrmAnalyticsPluginTest, EventsWaitForInitAndAFlushAndCarryTheInstanceState) {
  plugin.setServer("i", "EU1");
  plugin.logEvent("i", "early", R"({"a":1})");
  plugin.forceSendEvents("i");
  EXPECT_TRUE(clients::Outbox::Lines("ormanalytics").empty()) << "nothing leaves before init";

  auto player = clients::AndroidPlayer::FindClass();
  auto activity = player->currentActivity();
  plugin.init("i", *activity, "secret-key");
  plugin.setAppsFlyerId("i", "af");
  plugin.logEvent("i", "later", "not json", true);
  // The early event is still queued: the forced send before init neither sent nor discarded it, so
  // it waits together with the later one.
  EXPECT_EQ(plugin.Queued("i"), 2u);
  plugin.forceSendEvents("i");

  const auto lines = clients::Outbox::Lines("ormanalytics");
  ASSERT_EQ(lines.size(), 2u);
  const auto first = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(first["event"], "early");
  EXPECT_EQ(first["properties"]["a"], 1);
  EXPECT_EQ(first["server"], "EU1");
  // The id was set after "early" was logged and still appears in its record, so instance state is
  // added when an event is sent, not when it is logged.
  EXPECT_EQ(first["appsflyer_id"], "af");
  const auto second = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(second["properties"], "not json") << "text that is not JSON travels as a string";
  EXPECT_EQ(second["out_of_session"], true);
  // The key given to init must reach neither the outbox lines nor the arguments kept in the
  // plugin's call record.
  for (const auto& l : lines) EXPECT_EQ(l.find("secret-key"), std::string::npos);
  for (const auto& c : plugin.Calls()) for (const auto& a : c.args) EXPECT_EQ(a.find("secret-key"), std::string::npos);
}

TEST_F(LocalOrmAnalyticsPluginTest, AFullQueueIsSentWithoutAForce) {
  auto activity = clients::AndroidPlayer::FindClass()->currentActivity();
  plugin.init("q", *activity, "");
  // The send is triggered by the event that brings the queue to MaxQueuedEvents, not by the one
  // after it, so the queue is empty when the loop ends.
  for (size_t i = 0; i < clients::LocalOrmAnalyticsPlugin::MaxQueuedEvents; ++i) plugin.logEvent("q", "e");
  EXPECT_EQ(clients::Outbox::Lines("ormanalytics").size(), clients::LocalOrmAnalyticsPlugin::MaxQueuedEvents);
  EXPECT_EQ(plugin.Queued("q"), 0u);
}

TEST_F(LocalOrmAnalyticsPluginTest, QuittingSendsTheLastPartialBatchOfInitialisedInstancesOnly) {
  auto activity = clients::AndroidPlayer::FindClass()->currentActivity();
  plugin.init("a", *activity, "");
  plugin.init("b", *activity, "");
  plugin.logEvent("a", "a1");
  plugin.logEvent("b", "b1");
  plugin.logEvent("a", "a2");
  plugin.logEvent("never", "n1");  // not initialised: the native plugin would not send it either
  EXPECT_TRUE(clients::Outbox::Lines("ormanalytics").empty()) << "a partial batch waits";
  plugin.OnApplicationQuit();
  std::vector<std::string> events;
  for (const auto& line : clients::Outbox::Lines("ormanalytics")) events.push_back(nlohmann::json::parse(line)["event"]);
  // Records come out grouped by instance, not in the order logged: a1, b1, a2 went in, and both
  // events of "a" leave before b1.
  EXPECT_EQ(events, (std::vector<std::string>{"a1", "a2", "b1"}));
  EXPECT_EQ(plugin.Queued("never"), 1u);
  plugin.OnApplicationQuit();
  EXPECT_EQ(clients::Outbox::Lines("ormanalytics").size(), 3u) << "nothing is sent twice";
}

}  // namespace
