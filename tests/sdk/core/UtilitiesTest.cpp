/*
 * Checks the SDK's small helpers: logging and its level override, JSON reading and writing, number
 * formatting, stored hashes and preferences, sound volume, background time and the main-thread
 * queue. The tests call a helper directly and compare its result, the captured log or the stored
 * preferences. Several helpers keep state outside the test, so the tests that replace or start
 * such state put it back at their end.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <thread>

#include "SdkFixture.h"
#include "clients/apputility/SoundUtility.h"
#include "engine/net/MainThreadQueue.h"
#include "sdk/core/AppEventsDispatcher.h"
#include "sdk/core/AppState.h"
#include "sdk/core/AppUtility.h"
#include "sdk/core/CommonUtility.h"
#include "sdk/core/JsonUtility.h"
#include "sdk/core/LogColor.h"
#include "sdk/core/Logger.h"
#include "sdk/core/RoutinesUtility.h"
#include "sdk/core/SaveUtility.h"
#include "sdk/core/SoundUtility.h"
#include "sdk/core/LoggingSettings.h"

namespace {

using brisvane::JsonUtility;
using brisvane::LogLevel;
using brisvane::Variant;
using brisvane::VariantList;
using brisvane::VariantMap;

class UtilitiesTest : public sdk_testing::SdkFixture {};

TEST_F(UtilitiesTest, LoggerGatesByLevel) {
  brisvane::Logger logger(LogLevel::Warning);
  logger.LogInfo("hidden");
  logger.LogEvent("Svc", "evt", "{}");
  logger.LogWarning("x");
  logger.LogError("y", brisvane::LogColor::Red);
  // The info line and the event fall below Warning and leave nothing behind, so just the last two
  // calls are counted.
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0].text, "Brisvane:W: x");
  EXPECT_EQ(log.lines[0].severity, engine::LogSeverity::Warning);
  EXPECT_EQ(log.lines[1].text, "<color=#FF0000>Brisvane:E: y</color>");

  brisvane::Logger info(LogLevel::Info);
  VariantMap params{{"level", 3}};
  info.LogEvent("Svc", "game_start_level", &params);
  // The cast selects the overload that takes a map pointer, since another one takes text. With a
  // null map the line ends after the event name.
  info.LogEvent("Svc", "plain", static_cast<const VariantMap*>(nullptr));
  EXPECT_TRUE(log.Contains("Brisvane:I: Svc: game_start_level: {\"level\":3}"));
  EXPECT_EQ(log.lines.back().text, "Brisvane:I: Svc: plain");

  brisvane::Logger none(LogLevel::None);
  none.LogError("never");
  EXPECT_FALSE(log.Contains("never"));
}

TEST_F(UtilitiesTest, StoredOverrideOfTheLogLevel) {
  brisvane::LoggingSettings settings;
  const LogLevel environment = settings.EnvironmentLogLevel();
  // Level names match in any letter case. Text that names no level, such as "loud", and empty text
  // both fall back to the environment's level.
  struct Row {
    const char* stored;
    LogLevel expected;
  } rows[] = {{"error", LogLevel::Error}, {"ERROR", LogLevel::Error}, {"Warning", LogLevel::Warning},
              {"nOnE", LogLevel::None}, {"loud", environment}, {"", environment}};
  for (const auto& row : rows) {
    engine::PlayerPrefs::SetString(brisvane::LoggingSettings::OverrideKey, row.stored);
    EXPECT_EQ(settings.CurrentLogLevel(), row.expected) << row.stored;
  }
  settings.SetOverridenLogLevel(LogLevel::Error);
  EXPECT_EQ(engine::PlayerPrefs::GetString(brisvane::LoggingSettings::OverrideKey), "Error");
  settings.SetOverridenLogLevel(environment);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(brisvane::LoggingSettings::OverrideKey));
  // Picks a level that differs from the environment's, because setting the environment's own level
  // removes the key. The key is therefore really stored before nullopt has to remove it.
  settings.SetOverridenLogLevel(LogLevel::None == environment ? LogLevel::Error : LogLevel::None);
  settings.SetOverridenLogLevel(std::nullopt);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(brisvane::LoggingSettings::OverrideKey));

  // The SDK logger takes the level once, when it is first read.
  engine::PlayerPrefs::SetString(brisvane::LoggingSettings::OverrideKey, "Error");
  EXPECT_EQ(brisvane::Brisvane::Logger().logLevel(), LogLevel::Error);
  engine::PlayerPrefs::SetString(brisvane::LoggingSettings::OverrideKey, "Info");
  EXPECT_EQ(brisvane::Brisvane::Logger().logLevel(), LogLevel::Error);
}

TEST_F(UtilitiesTest, JsonReaderNumbers) {
  // Numbers must not depend on the device's locale (a decimal comma would break "2.5").
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // A later setlocale call may overwrite the text behind the returned pointer, so the name is
  // copied before the locale changes.
  std::string saved = previous ? previous : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  // The reader picks the narrowest fitting kind. 2147483648 is one above the 32-bit maximum and
  // becomes a 64-bit integer; 99999999999999999999 exceeds 64 bits and becomes a double. A
  // fraction or exponent gives a float, as 1e3 gives 1000, unless the value is out of float range,
  // as with 1e300. 1e400 is beyond a double too and is refused.
  auto list = JsonUtility::Deserialize("[1, 2.5, -7, 2147483648, -9223372036854775808, 1e3, 2E-2, 1.5e+2, 99999999999999999999, 0]");
  // Restored before the first ASSERT, which could leave the test early and pass the changed locale
  // on to later tests.
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_TRUE(list && list->IsList());
  const VariantList& v = *list->AsList();
  ASSERT_EQ(v.size(), 10u);
  EXPECT_EQ(v[0], Variant(int32_t{1}));
  EXPECT_EQ(v[1], Variant(2.5f));
  EXPECT_EQ(v[2], Variant(int32_t{-7}));
  EXPECT_EQ(v[3], Variant(int64_t{2147483648LL})) << "beyond 32 bits stays exact";
  EXPECT_EQ(v[4], Variant(std::numeric_limits<int64_t>::min()));
  EXPECT_EQ(v[5], Variant(1000.f));
  EXPECT_FLOAT_EQ(v[6].AsFloat(), 0.02f);
  EXPECT_EQ(v[7], Variant(150.f));
  EXPECT_EQ(v[8].kind(), Variant::Kind::Double);
  EXPECT_DOUBLE_EQ(v[8].AsDouble(), 1e20);
  EXPECT_EQ(v[9], Variant(int32_t{0}));
  EXPECT_EQ(JsonUtility::Deserialize("1e400"), std::nullopt);
  EXPECT_EQ(JsonUtility::Deserialize("1e300")->kind(), Variant::Kind::Double);
}

TEST_F(UtilitiesTest, JsonReaderStringsAndNesting) {
  auto value = JsonUtility::Deserialize(R"( {"a": "q\"b\\s\/\n\tt", "u": "\u00e9\ud83d\ude00", "n": null, "t": true,
                                          "f": false, "o": {"x": [[], {}]}} )");
  ASSERT_TRUE(value && value->IsMap());
  const VariantMap& m = *value->AsMap();
  EXPECT_EQ(m.Find("a")->AsString(), "q\"b\\s/\n\tt");
  // The surrogate pair d83d de00 joins into the single code point 1F600, written as four UTF-8
  // bytes; 00e9 takes two.
  EXPECT_EQ(m.Find("u")->AsString(), "\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_TRUE(m.Find("n")->IsNull());
  EXPECT_TRUE(m.Find("t")->AsBool());
  // The argument is a fallback, and it must not replace a false that is really stored.
  EXPECT_FALSE(m.Find("f")->AsBool(true));
  EXPECT_EQ(m.Find("o")->AsMap()->Find("x")->AsList()->size(), 2u);
  // Keys keep the order of the text.
  std::vector<std::string> keys;
  for (const auto& [k, _] : m) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "u", "n", "t", "f", "o"}));

  // Nesting of exactly MaxDepth is accepted and one level more is refused, which pins the limit on
  // both sides.
  std::string deep(JsonUtility::MaxDepth, '[');
  deep += std::string(JsonUtility::MaxDepth, ']');
  EXPECT_TRUE(JsonUtility::Deserialize(deep));
  EXPECT_FALSE(JsonUtility::Deserialize("[" + deep + "]")) << "deeper than the limit";
  EXPECT_FALSE(JsonUtility::Deserialize(std::string(100000, '[')));
}

TEST_F(UtilitiesTest, JsonReaderRefusesMalformedText) {
  for (const char* text : {"", "   ", "{", "[1,]", "{\"a\" 1}", "{\"a\":1,}", "[1 2]", "\"open", "\"bad \\x\"", "01", "1.", "-",
                           "+1", ".5", "tru", "nul", "[1] x", "{1:2}", "\"\\ud800\"", "\"\\u12g4\"", "NaN"}) {
    EXPECT_EQ(JsonUtility::Deserialize(text), std::nullopt) << text;
  }
  // Absent input gives no value at all, whereas the text "null" gives a Variant that holds null.
  EXPECT_EQ(JsonUtility::Deserialize(std::nullopt), std::nullopt);
  EXPECT_TRUE(JsonUtility::Deserialize("null")->IsNull());
}

TEST_F(UtilitiesTest, JsonWriterEscapesWhatItQuotes) {
  VariantMap m;
  m.Set("e\"k", "caf\xC3\xA9 \x01\b\f\n\r\t\\/ \xF0\x9F\x98\x80");
  m.Set("i", int32_t{3});
  // This is 2^53 + 1, which a double cannot hold exactly, so a detour through double in writing or
  // reading would change the last digit.
  m.Set("l", int64_t{9007199254740993LL});
  m.Set("f", 0.1f);
  m.Set("d", 2.5);
  m.Set("b", true);
  m.Set("z", Variant());
  m.Set("nan", std::numeric_limits<double>::quiet_NaN());
  m.Set("list", VariantList{Variant(1), Variant("x")});
  const std::string json = JsonUtility::Serialize(m);
  EXPECT_EQ(json,
            "{\"e\\\"k\":\"caf\\u00e9 \\u0001\\b\\f\\n\\r\\t\\\\/ \\ud83d\\ude00\",\"i\":3,\"l\":9007199254740993,\"f\":0.1,"
            "\"d\":2.5,\"b\":true,\"z\":null,\"nan\":null,\"list\":[1,\"x\"]}");
  auto back = JsonUtility::Deserialize(json);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->AsMap()->Find("e\"k")->AsString(), m.Find("e\"k")->AsString());
  EXPECT_EQ(back->AsMap()->Find("l")->AsInt64(), 9007199254740993LL);
}

TEST_F(UtilitiesTest, InvariantNumbersRoundHalfToEven) {
  using brisvane::CommonUtility;
  // Ties go to the even digit: 2.5 gives 2 but 3.5 gives 4, and 0.125 to two places is 12.5
  // hundredths, hence 0.12. A value that rounds to zero loses its minus sign, missing places are
  // filled with zeros, and negative decimals act as 0, so 12.5 gives 12.
  struct Row {
    double value;
    int decimals;
    bool round;
    const char* text;
  } rows[] = {{0.5, 1, false, "0.5"}, {0.25, 1, true, "0.2"}, {0.45, 1, true, "0.4"}, {3, 0, true, "3"},
              {0.125, 2, true, "0.12"}, {2.5, 0, true, "2"}, {3.5, 0, true, "4"}, {-0.001, 2, true, "0.00"},
              {1.25, 3, true, "1.250"}, {12.5, -1, true, "12"}};
  for (const auto& r : rows) EXPECT_EQ(CommonUtility::ToStringInvariant(r.value, r.decimals, r.round), r.text) << r.value;
  EXPECT_EQ(CommonUtility::ToStringInvariant(12.345f, 2), "12.34") << "half to even at the float's value";
  // Scaled by 100 in float arithmetic, 12.345f gives 1234.5, a tie that goes to the even 1234.
  EXPECT_FLOAT_EQ(CommonUtility::RoundToDecimal(12.345f, 2), 12.34f);

  VariantMap into{{"a", 1}};
  CommonUtility::Add(into, VariantMap{{"a", 2}, {"b", 3}});
  EXPECT_EQ(into.Find("a")->AsInt(), 1);
  // The last argument lets incoming values replace existing ones; without it the earlier call kept
  // 1 and only added "b".
  CommonUtility::Add(into, VariantMap{{"a", 2}}, true);
  EXPECT_EQ(into.Find("a")->AsInt(), 2);
  EXPECT_EQ(into.size(), 2u);
}

TEST_F(UtilitiesTest, HashesAppUtilityAndSound) {
  using brisvane::SaveUtility;
  EXPECT_FALSE(SaveUtility::HashExists("k"));
  EXPECT_EQ(SaveUtility::GetHash("k"), 0);
  SaveUtility::SaveHash("k", "abc");
  EXPECT_EQ(SaveUtility::GetHash("k"), SaveUtility::Hash("abc"));
  // Hashes are stored between runs, so a changed algorithm would no longer match saved values; the
  // fixed number catches that.
  EXPECT_EQ(SaveUtility::Hash("abc"), static_cast<int32_t>(0x1A47E90Bu)) << "stable across runs";

  brisvane::AppUtility app;
  EXPECT_EQ(app.GetCachedIntValue(brisvane::AppUtility::IABTCF_gdprApplies), -1);
  engine::PlayerPrefs::SetInt("IABTCF_gdprApplies", 1);
  engine::PlayerPrefs::SetString("IABTCF_TCString", "CP");
  // The first read answered -1 for a missing key, and this one sees the value written since, so
  // that first answer was not kept.
  EXPECT_EQ(app.GetCachedIntValue("IABTCF_gdprApplies"), 1);
  EXPECT_EQ(app.GetCachedStringValue("IABTCF_TCString"), "CP");

  struct NoScale : clients::SoundUtility {
    bool isMuted() override { return true; }
    int getVolume() override { return 5; }
    int getMaxVolume() override { return 0; }
  };
  EXPECT_FLOAT_EQ(brisvane::SoundUtility::Instance().Volume(), 1.f);
  EXPECT_FALSE(brisvane::SoundUtility::Instance().IsMuted());
  clients::SoundUtility::Use(std::make_shared<NoScale>());
  EXPECT_FLOAT_EQ(brisvane::SoundUtility::Instance().Volume(), 1.f) << "no division by a zero maximum";
  EXPECT_TRUE(brisvane::SoundUtility::Instance().IsMuted());
  clients::SoundUtility::Use(nullptr);
}

TEST_F(UtilitiesTest, BackgroundTimeUsesTheMonotonicClock) {
  auto* dispatcher = engine::GameObject::Create("d")->AddComponent<brisvane::AppEventsDispatcher>();
  brisvane::AppState::Start(*dispatcher);
  int fg = 0, bg = 0;
  auto connection1 = brisvane::AppState::OnForeground().Add([&] { ++fg; });
  auto connection2 = brisvane::AppState::OnBackground().Add([&] { ++bg; });
  dispatcher->SetPaused(false);  // no change: nothing
  engine.Simulate(1.0);
  dispatcher->SetPaused(true);
  engine.Simulate(2.0);
  dispatcher->SetPaused(false);
  EXPECT_EQ(fg, 1);
  EXPECT_EQ(bg, 1);
  EXPECT_NEAR(brisvane::AppState::BackgroundSeconds(), 2.0, 0.02);
  const double total = brisvane::RoutinesUtility::RealtimeNow();
  // Only the two seconds between pausing and resuming are taken off the total; the one second
  // before the pause still counts.
  EXPECT_NEAR(brisvane::AppState::RealtimeSinceStartupWithoutBackground(), total - 2.0, 0.02);
  brisvane::AppState::NotifyForeground();  // a foreground without a background adds nothing
  EXPECT_NEAR(brisvane::AppState::BackgroundSeconds(), 2.0, 0.02);
  brisvane::AppState::Reset();
}

TEST_F(UtilitiesTest, MainThreadQueueRunsWorkerPostsAtTheNextFrame) {
  auto queue = engine::MainThreadQueue::ForCurrentEngine();
  ASSERT_TRUE(queue);
  EXPECT_EQ(queue, engine::MainThreadQueue::ForCurrentEngine());
  const auto mainThread = std::this_thread::get_id();
  std::vector<int> ran;
  bool onMain = true;
  std::thread worker([&] {
    // The loop variable is captured by value, because the actions run after the loop has ended;
    // the rest is captured by reference and outlives them.
    for (int i = 0; i < 3; ++i) queue->Post([&, i] {
        ran.push_back(i);
        onMain = onMain && std::this_thread::get_id() == mainThread;
      });
  });
  // Joining first makes sure that all three posts are queued, so an empty list shows that posting
  // alone runs nothing.
  worker.join();
  EXPECT_TRUE(ran.empty());
  engine.Tick();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(onMain);
  queue->Post([&] { throw std::runtime_error("boom"); });
  queue->Post([&] { ran.push_back(9); });
  // The throwing action is logged and counted, and the one behind it still runs, hence 2.
  EXPECT_EQ(queue->DrainNow(), 2u);
  EXPECT_TRUE(log.Contains("a queued action threw: boom"));
  EXPECT_EQ(ran.back(), 9);
  queue->Close();
  EXPECT_FALSE(queue->Post([] {}));
}

}  // namespace
