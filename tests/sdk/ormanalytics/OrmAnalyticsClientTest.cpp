/*
 * Checks the JSON text layer on its own, then the analytics client on top of a local plugin that
 * takes the place of the Android library. Client calls pass through the bridge to the plugin,
 * which records method names and arguments as text, while LogCapture keeps the log lines. The
 * plugin and the registry of named instances are static state, so the client fixture resets both
 * before and after a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "clients/androidbridge/AndroidJavaException.h"
#include "clients/androidbridge/LocalOrmAnalyticsPlugin.h"
#include "sdk/ormanalytics/Json.h"
#include "sdk/ormanalytics/OrmAnalytics.h"
#include "support/LogCapture.h"

namespace {

using brisvane::Variant;
using brisvane::VariantList;
using brisvane::VariantMap;
using brisvane::ormanalytics::Json;
using brisvane::ormanalytics::OrmAnalytics;

TEST(OrmAnalyticsJson, WritesCompactEscapedText) {
  struct Case {
    const char* what;
    Variant value;
    const char* expected;
  };
  // The output is plain ASCII: anything outside it becomes escapes built from the code point, not
  // from the UTF-8 bytes. C3 A9 decodes to U+00E9 and gives one escape. F0 9F 98 80 is U+1F600;
  // taking off 0x10000 leaves 0xF600, which splits into the surrogates d83d and de00.
  const Case cases[] = {
      {"members in order, no blanks", VariantMap{{"a", true}, {"b", nullptr}, {"c", 1.5f}, {"d", "x\"y"}},
       R"({"a":true,"b":null,"c":1.5,"d":"x\"y"})"},
      {"tab, vertical tab, e-acute", Variant("\t\v\xC3\xA9"), R"("\t\u000b\u00e9")"},
      {"nested object and array", VariantMap{{"o", VariantMap{{"l", VariantList{1, 2}}}}}, R"({"o":{"l":[1,2]}})"},
      {"beyond the basic plane as two escapes", Variant("\xF0\x9F\x98\x80"), R"("\ud83d\ude00")"},
      {"backslash, DEL and controls", Variant("\\\x7F\b\f\n\r"), R"("\\\u007f\b\f\n\r")"},
      {"64-bit integer and double", VariantList{int64_t{1} << 40, 0.1}, "[1099511627776,0.1]"},
      {"no JSON form for NaN", Variant(std::nan("")), "null"},
      {"invalid UTF-8 is replaced, not copied", Variant("a\xFFz"), R"("a\ufffdz")"},
  };
  for (const auto& c : cases) EXPECT_EQ(Json::Serialize(c.value), c.expected) << c.what;
}

TEST(OrmAnalyticsJson, ReadsWhatItWritesAndRefusesMalformedText) {
  // 3000000000 is above the 32-bit maximum of 2147483647, so the reader has to move to the 64-bit
  // type for it, while the small 1 still compares equal to a plain int Variant.
  auto read = Json::Deserialize(R"( {"a": [1, 2.5, "\u00e9\/"], "a2": 3000000000, "b": {"k": false}, "b": null} )");
  ASSERT_TRUE(read && read->IsMap());
  const VariantMap& m = *read->AsMap();
  const auto& list = *m.Find("a")->AsList();
  EXPECT_EQ(list[0], Variant(1));
  EXPECT_EQ(list[1], Variant(2.5f));
  EXPECT_EQ(list[2].AsString(), "\xC3\xA9/");
  EXPECT_EQ(*m.Find("a2"), Variant(int64_t{3000000000})) << "beyond 32 bits it must not overflow";
  EXPECT_TRUE(m.Find("b")->IsNull()) << "a repeated key keeps the last value";

  for (const char* bad : {R"({"a" 1})", R"({"a":1)", "[1,2", R"("open)", "tru", "{} x", "-"}) EXPECT_FALSE(Json::Deserialize(bad)) << bad;
  // The brackets balance, so this is well-formed JSON and it takes a nesting limit below 200 to
  // refuse it.
  EXPECT_FALSE(Json::Deserialize(std::string(200, '[') + std::string(200, ']'))) << "over-deep text";
}

class OrmAnalyticsClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clients::OrmAnalyticsPlugin::Reset();
    OrmAnalytics::ResetInstances();
    // Fetched after the reset, so the recorder held here is the one that this test's clients call.
    plugin = clients::OrmAnalyticsPlugin::Local();
  }
  void TearDown() override {
    OrmAnalytics::ResetInstances();
    clients::OrmAnalyticsPlugin::Reset();
  }
  std::shared_ptr<clients::LocalOrmAnalyticsPlugin> plugin;
  testing_support::LogCapture log;
};

TEST_F(OrmAnalyticsClientTest, NullEmptyAndDefaultKeyAreOneInstanceEvenAcrossThreads) {
  auto a = OrmAnalytics::Instance();
  EXPECT_EQ(OrmAnalytics::GetInstance(""), a);
  EXPECT_EQ(OrmAnalytics::GetInstance("$default_instance"), a);
  EXPECT_EQ(a->instanceName(), "") << "the default instance passes its own empty name";
  EXPECT_NE(OrmAnalytics::GetInstance("other"), a);

  std::shared_ptr<OrmAnalytics> t1, t2;
  // Both threads ask for a name that is not registered yet and so race to create it. The joins
  // below also make t1 and t2 readable from this thread without a lock.
  std::thread x([&] { t1 = OrmAnalytics::GetInstance("shared"); });
  std::thread y([&] { t2 = OrmAnalytics::GetInstance("shared"); });
  x.join();
  y.join();
  EXPECT_EQ(t1, t2);
}

TEST_F(OrmAnalyticsClientTest, ForwardsCallsWithTheirLogLinesAndNeverLogsTheKey) {
  auto client = OrmAnalytics::GetInstance("main");
  client->SetServer("EU1");
  client->SetPrivacyRestrictionCoppa(false);
  client->Init("secret-key-123");
  client->SendEvent("evt", nullptr);
  client->SendEvent("evt2", nullptr, true);
  client->ForceSendEvents();

  // Seven client calls give nine plugin calls: GetInstance accounts for setLibraryName, and Init
  // for getLibraryVersion, init and enableForegroundTracking. The order matters, as the library
  // name and the server must be set before init.
  const std::vector<std::string> expected{"setLibraryName", "setServer", "disableCoppaControl", "getLibraryVersion", "init",
                                          "enableForegroundTracking", "logEvent", "logEvent", "forceSendEvents"};
  EXPECT_EQ(plugin->Methods(), expected);
  const auto calls = plugin->Calls();
  EXPECT_EQ(calls[0].args[0], OrmAnalytics::LibraryName);
  // Index 6 is the first logEvent, sent with two arguments. The second one, at index 7, carries
  // the out-of-session flag as a third.
  EXPECT_EQ(calls[6].args, (std::vector<std::string>{"evt", "{}"})) << "null properties are sent as {}";
  EXPECT_EQ(calls[7].args[2], "true");
  EXPECT_TRUE(log.Contains("ORMANALYTICS:  SetServer EU1"));
  EXPECT_TRUE(log.Contains("ORMANALYTICS: disableCoppaControl"));
  EXPECT_TRUE(log.Contains("ORMANALYTICS Native library version: 3.4.1"));
  EXPECT_TRUE(log.Contains("ORMANALYTICS sendEvent evt2 with properties {} and outOfSession True"));
  EXPECT_FALSE(log.Contains("secret-key-123"));
  EXPECT_EQ(clients::AndroidJavaHandle::LiveHandles(), 0) << "the bridge's temporary handles are released";
}

TEST_F(OrmAnalyticsClientTest, DisablingTheLogIsLoggedEnablingIsNot) {
  auto client = OrmAnalytics::GetInstance("logs");
  client->EnableLog(true);
  client->EnableLog(false);
  EXPECT_TRUE(log.Contains("ORMANALYTICS: EnableLog False"));
  // Emptied so that lines from the first two calls can't be taken for output of the next one.
  log.lines.clear();
  client->EnableLog(true);
  EXPECT_TRUE(log.lines.empty());
  client->SetTrackingOptions(nullptr);
  // The last recorded call is still the one made by EnableLog(true), which shows that
  // SetTrackingOptions sent nothing.
  EXPECT_EQ(plugin->Methods().back(), "setDebug") << "null tracking options are ignored";
}

TEST_F(OrmAnalyticsClientTest, BridgeFailuresReachTheCallerAndReleaseHandles) {
  auto client = OrmAnalytics::GetInstance("fails");
  plugin->FailNext("init", "java.lang.IllegalStateException");
  EXPECT_THROW(client->Init("k"), clients::AndroidJavaException);
  // Checked once the exception has unwound, so handles taken during Init must be released on the
  // error path as well.
  EXPECT_EQ(clients::AndroidJavaHandle::LiveHandles(), 0);

  clients::OrmAnalyticsPlugin::Install(nullptr);
  EXPECT_THROW(OrmAnalytics::GetInstance("missing"), clients::AndroidJavaException);
  clients::OrmAnalyticsPlugin::Reset();
  // Asks for the very name that just failed, now that Reset has put a plugin back. A lock still
  // held from the failed attempt would block this call.
  EXPECT_NO_THROW(OrmAnalytics::GetInstance("missing")) << "the failed construction registered nothing and released the lock";
}

}  // namespace
