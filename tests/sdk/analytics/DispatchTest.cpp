/*
 * Drives level, screen and rewarded-ad reports through the analytics services and checks what
 * arrives at the far end. A level call enters AnalyticsGameService, which passes it to the
 * registered reporter; the reporter applies its rule and sends to a FakeAnalyticsService that
 * keeps the event. The highest won level and the ad view counts live in PlayerPrefs, so they
 * outlast a service object. That store, the Brisvane state and the event filters are shared by the
 * whole process, so the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include "FakeAnalytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "sdk/analytics/AbstractAnalyticsGame.h"
#include "sdk/analytics/AnalyticsGameService.h"
#include "sdk/analytics/AnalyticsMediationAdsService.h"
#include "sdk/core/Brisvane.h"
#include "support/LogCapture.h"

namespace {

using analytics_testing::FakeAnalyticsService;
using brisvane::AnalyticsGameService;

// Feeds the rule hooks of AbstractAnalyticsGame from constructor arguments, so that each table row
// can run under its own rule. The event names stay fixed, which lets the rows compare against
// literals.
class Reporter final : public brisvane::AbstractAnalyticsGame {
 public:
  Reporter(std::shared_ptr<brisvane::IAnalyticsGameService> game, std::shared_ptr<brisvane::IAnalytics> analytics, bool failed,
           int every, int max)
      : AbstractAnalyticsGame(std::move(game), std::move(analytics)), failed_(failed), every_(every), max_(max) {}
  // Fills the inherited set directly. Once it holds levels, it decides alone: the row with every 1
  // and max 2 still reports levels 3 and 10, because both are in the set, and drops level 2, which
  // is not.
  void SetOverride(std::set<int> levels) { _levelNotificationOverride = std::move(levels); }

 protected:
  bool IsSendFailedLevelEventsEnabled() const override { return failed_; }
  std::string LevelStartEventName() const override { return "game_start_level"; }
  std::string LevelCompleteEventName() const override { return "game_complete_level"; }
  std::string LevelFailEventName() const override { return "game_fail_level"; }
  int NotifyEveryNEvent() const override { return every_; }
  int MaxNotifyLevel() const override { return max_; }

 private:
  bool failed_;
  int every_;
  int max_;
};

class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // State is cleared here as well as in TearDown, so a test does not depend on what ran earlier
    // in the same process.
    brisvane::Brisvane::Reset();
    engine::PlayerPrefs::DeleteAll();
  }
  void TearDown() override {
    brisvane::Brisvane::Reset();
    // Filters are static. Without this, the AppsFlyer filter set by one test would still be in
    // force for the next.
    brisvane::AnalyticsFilter::Reset();
    engine::PlayerPrefs::DeleteAll();
  }
  // Members are destroyed in reverse order, so the log capture exists before the engine is built
  // and is still there while the engine is torn down.
  testing_support::LogCapture log;
  engine::Engine engine;
};

// One step of play and what the service must have received for it.
struct Step {
  int level;
  bool won;
  // Must not be null, because the test reads its first character to tell "nothing" from a name.
  const char* expected;  // event name, or "" for nothing
};
struct RuleCase {
  const char* name;
  bool legacy;
  bool failedReported;
  int every;
  int max;
  std::set<int> overrideLevels;  // empty: none
  // 0 means that the key is not written at all, so the service starts from an absent value.
  int stored;                    // "CurrentNotifiedLevelCompleteKey" before
  std::vector<Step> steps;
  int storedAfter;
};

class LevelReportRules : public DispatchTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(LevelReportRules, CompletionReports) {
  const RuleCase& c = GetParam();
  if (c.stored) engine::PlayerPrefs::SetInt(AnalyticsGameService::LastNotifiedLevelCompleteKey, c.stored);
  auto game = std::make_shared<AnalyticsGameService>();
  game->SetLegacyEventSystemEnabled(c.legacy);
  auto service = std::make_shared<FakeAnalyticsService>();
  auto reporter = std::make_shared<Reporter>(game, service, c.failedReported, c.every, c.max);
  if (!c.overrideLevels.empty()) reporter->SetOverride(c.overrideLevels);
  game->AddAnalyticsGame(reporter);
  // A second entry for the same reporter would send each event twice, and the size check of 1
  // below would fail.
  game->AddAnalyticsGame(reporter);  // once only

  for (const Step& step : c.steps) {
    // Each step is judged alone; events of earlier steps would otherwise add to the count.
    service->sent.clear();
    game->NotifyLevelCompleted(step.level, std::to_string(step.level), step.won, nullptr);
    if (*step.expected) {
      ASSERT_EQ(service->sent.size(), 1u) << "level " << step.level;
      EXPECT_EQ(service->sent[0].name, step.expected);
      EXPECT_FALSE(service->sent[0].force);
    } else {
      // The message is evaluated only when the expectation fails, which is when there is at least
      // one event, so reading element 0 is valid here.
      EXPECT_TRUE(service->sent.empty()) << "level " << step.level << " sent " << service->sent[0].name;
    }
  }
  // The stored value follows the highest level won, not the last one reported: in
  // EveryThirdUpToNine level 12 is above the maximum of 9 and sends nothing, yet 12 is stored. A
  // lost level does not raise it, as the lost level 6 in the first row shows.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AnalyticsGameService::LastNotifiedLevelCompleteKey, 0), c.storedAfter);
}

// In the first row level 5 is won and sent, and 5 is stored. The second win of 5 and the win of 4
// are not above 5, so they send nothing, while the lost level 6 sends the fail event. The legacy
// rows skip that comparison and send repeats. With every 3 and max 9, levels 3 and 9 pass, 2 is no
// multiple and 12 is too high. With every 0 nothing is sent, and the win of level 1 is still
// stored.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelReportRules,
    ::testing::Values(
        RuleCase{"WonOnceFailOnlyWhenReported", false, true, 1, 1000, {}, 0,
                 {{5, true, "game_complete_level"}, {5, true, ""}, {6, false, "game_fail_level"}, {4, true, ""}}, 5},
        RuleCase{"FailedLevelsNotReported", false, false, 1, 1000, {}, 0, {{6, false, ""}, {6, true, "game_complete_level"}}, 6},
        RuleCase{"LegacyReportsRepeats", true, true, 1, 1000, {}, 0,
                 {{5, true, "game_complete_level"}, {5, true, "game_complete_level"}, {3, true, "game_complete_level"}}, 5},
        RuleCase{"EveryThirdUpToNine", false, true, 3, 9, {}, 0,
                 {{2, true, ""}, {3, true, "game_complete_level"}, {9, true, "game_complete_level"}, {12, true, ""}}, 12},
        RuleCase{"EveryZeroOnlyLevelZero", false, true, 0, 1000, {}, 0, {{0, true, ""}, {1, true, ""}}, 1},
        RuleCase{"OverrideSetWins", false, true, 1, 2, {1, 3, 10}, 0,
                 {{1, true, "game_complete_level"}, {2, true, ""}, {3, true, "game_complete_level"}, {10, true, "game_complete_level"}},
                 10},
        RuleCase{"StoredValueFromEarlierRun", false, true, 1, 1000, {}, 7,
                 {{7, true, ""}, {3, true, ""}, {8, true, "game_complete_level"}}, 8},
        RuleCase{"StoredValueNeverGoesDown", true, true, 1, 1000, {}, 9, {{2, true, "game_complete_level"}}, 9}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// With every set to 2, the start of level 1 is held back and that of level 2 is sent. Both raise
// OnAnyEventSent, so the counter reaches 2 while the service has one event.
TEST_F(DispatchTest, StartsAreReportedByTheRuleAndEveryReportRaisesAnyEventSent) {
  auto game = std::make_shared<AnalyticsGameService>();
  auto service = std::make_shared<FakeAnalyticsService>();
  game->AddAnalyticsGame(std::make_shared<Reporter>(game, service, true, 2, 1000));
  int any = 0;
  auto connection1 = game->OnAnyEventSent.Add([&] { ++any; });
  brisvane::VariantMap data{{"k", "v"}};
  game->NotifyLevelStart(1, "1", &data);
  game->NotifyLevelStart(2, "2", &data);
  game->SendScreenShow("shop", std::nullopt, nullptr);
  ASSERT_EQ(service->sent.size(), 1u);
  EXPECT_EQ(service->sent[0].name, "game_start_level");
  EXPECT_EQ(service->sent[0].properties, data);
  EXPECT_EQ(any, 2) << "screen reports raise no OnAnyEventSent";
  // Level 1 is no multiple of 2, but the completion call raises the signal all the same and takes
  // the counter from 2 to 3.
  game->NotifyLevelCompleted(1, "1", false, nullptr);
  EXPECT_EQ(any, 3);
}

TEST_F(DispatchTest, BlankAndFilteredEventNamesAreDropped) {
  FakeAnalyticsService a, b;
  a.name = "A";
  b.name = "B";
  a.filter = std::make_shared<brisvane::EventsFilter>(std::vector<std::string>{"game_start_level"});
  // A name made only of spaces counts as empty. The force flag is true here and in the next send,
  // and it gets neither past the checks.
  a.SendEvent("   ", nullptr, true);
  EXPECT_TRUE(log.Contains("Brisvane:E: A : has empty event name"));
  a.SendEvent("game_start_level", nullptr, true);
  EXPECT_TRUE(log.Contains("Brisvane:I: A : game_start_level was blocked by filter"));
  a.SendEvent("Game_Start_Level", nullptr, false);
  b.SendEvent("game_start_level", nullptr, false);
  ASSERT_EQ(a.sent.size(), 1u) << "letter case counts";
  EXPECT_EQ(b.sent.size(), 1u) << "the filter is A's alone";

  brisvane::AnalyticsFilter::Set(brisvane::AnalyticsFilter::Service::AppsFlyer,
                                 std::make_shared<brisvane::EventsFilter>(std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(log.Contains("Set filter for AppsFlyer with events: x; y;"));
  // A null filter is accepted, logged and leaves Firebase without a filter, so the getter below
  // yields a null pointer.
  brisvane::AnalyticsFilter::Set(brisvane::AnalyticsFilter::Service::Firebase, nullptr);
  EXPECT_TRUE(log.Contains("Set empty filter for Firebase, check for proper json format of filter"));
  EXPECT_FALSE(brisvane::AnalyticsFilter::FirebaseAnalyticsFilter());
  EXPECT_FALSE(brisvane::AnalyticsFilter::AppsFlyerAnalyticsFilter()->CanSendEvent("y"));
}

TEST_F(DispatchTest, WatchedCountersPersistAndCountBeforeTheReporters) {
  auto ads = std::make_shared<brisvane::AnalyticsMediationAdsService>();
  // Reads the counter from inside the callback, which makes the order visible: if the service told
  // its reporters before counting, the first value seen would be 0 instead of 1.
  struct Watcher : brisvane::IAnalyticsMediationAds {
    // A plain pointer, since the watcher is moved from one service to the next; the shared
    // pointers in the test own both services and keep them alive.
    brisvane::AnalyticsMediationAdsService* service = nullptr;
    std::vector<int> seen;
    void SendAdFullyWatched(const brisvane::IMediationAdActionParams&) override {
      seen.push_back(service->GetFullViewsCount(brisvane::AdType::RewardedVideo));
    }
    void SendAdTryDestroy(const brisvane::IMediationAdActionParams&) override {}
    void SendAdDestroy(const brisvane::IMediationAdActionParams&) override {}
    void SendAdDestroyFailed(const brisvane::IMediationAdActionParams&) override {}
    void SendAdRequested(const brisvane::IMediationAdActionParams&) override {}
    void SendAdLoaded(const brisvane::IMediationAdActionParams&) override {}
    void SendAdLoadFailed(const brisvane::IMediationAdActionParams&) override {}
    void SendAdTryShow(const brisvane::IMediationAdActionParams&) override {}
    void SendAdShowFailed(const brisvane::IMediationAdActionParams&) override {}
    void SendAdNeeded(const brisvane::IMediationAdActionParams&) override {}
    void SendAdShow(const brisvane::IMediationAdActionParams&) override {}
    void SendAdClosed(const brisvane::IMediationAdActionParams&) override {}
    void SendAdClicked(const brisvane::IMediationAdActionParams&) override {}
    void SendAdImpressionReceived(const brisvane::IMediationAdActionParams&) override {}
  };
  auto watcher = std::make_shared<Watcher>();
  watcher->service = ads.get();
  ads->AddAnalyticsAds(watcher, brisvane::AdType::RewardedVideo);
  brisvane::IMediationAdActionParams rewarded;
  rewarded.AdType = brisvane::AdType::RewardedVideo;
  for (int i = 0; i < 3; ++i) ads->SendAdFullyWatched(rewarded);
  // The next run of the application: a new service over the same store.
  auto nextRun = std::make_shared<brisvane::AnalyticsMediationAdsService>();
  // The watcher has to look at the new service before that one reports, or it would read the count
  // of the first.
  watcher->service = nextRun.get();
  nextRun->AddAnalyticsAds(watcher, brisvane::AdType::RewardedVideo);
  for (int i = 0; i < 2; ++i) nextRun->SendAdFullyWatched(rewarded);
  // Three views in the first run and two in the second give 1 to 5 without a restart, so the new
  // service carried on from the stored 3.
  EXPECT_EQ(watcher->seen, (std::vector<int>{1, 2, 3, 4, 5}));
  // Banners have no view counter. The call is logged, the count reads 0, and the view is not
  // booked under another ad type either.
  brisvane::IMediationAdActionParams banner;
  banner.AdType = brisvane::AdType::Banner;
  nextRun->SendAdFullyWatched(banner);
  EXPECT_EQ(nextRun->GetFullViewsCount(brisvane::AdType::Interstitial), 0);
  EXPECT_EQ(nextRun->GetFullViewsCount(brisvane::AdType::Banner), 0);
  EXPECT_TRUE(log.Contains("Counting full AdType(Banner) views not implemented"));
}

}  // namespace
