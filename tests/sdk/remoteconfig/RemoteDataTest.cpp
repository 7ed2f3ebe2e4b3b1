/*
 * Tests what remote values set in motion beyond plain reads: event filters made from JSON, sets of
 * A/B tests, and the installation of data classes by name. In the larger tests a data class is
 * filled from the defaults, a refresh or a direct call, and a control object passes the result on,
 * either into the static AnalyticsFilter or as A/B properties to analytics. The order of set-up
 * matters: data classes are registered before the control that uses them is bound, and both before
 * Initialize. Filters and class registrations are global, so the install fixture clears them after
 * each test.
 */
#include <gtest/gtest.h>

#include "RemoteConfigFixture.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/remoteconfig/AbTestControl.h"
#include "sdk/remoteconfig/AbTestData.h"
#include "sdk/remoteconfig/EventFilter.h"
#include "sdk/remoteconfig/FilterData.h"
#include "sdk/remoteconfig/RemoteConfigModuleInitializer.h"
#include "sdk/remoteconfig/RemoteDataFiller.h"
#include "sdk/remoteconfig/RemoteDataTypes.h"
#include "sdk/remoteconfig/RemoteEventControl.h"
#include "sdk/remoteconfig/RemoteConfigServiceType.h"
#include "support/EngineFixture.h"

namespace {

using brisvane::AnalyticsFilter;
using brisvane::RemoteConfigStatus;
using remoteconfig_testing::RemoteConfigFixture;

struct FilterCase {
  const char* name;
  const char* json;
  // False means that MakeFilter returns null; the two lists are then not looked at.
  bool hasFilter;
  std::vector<std::string> blocked;
  std::vector<std::string> allowed;
};

class FilterJson : public testing_support::EngineFixture, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterJson, BlocksExactlyTheListedNames) {
  brisvane::Brisvane::Reset();
  testing_support::LogCapture log;
  const FilterCase& c = GetParam();
  auto filter = brisvane::RemoteEventControl::MakeFilter("Orm", c.json);
  ASSERT_EQ(filter != nullptr, c.hasFilter);
  if (!filter) {
    // "NoList" is well-formed JSON that merely lacks the expected field, so it gives no filter and
    // no complaint about the format. The other cases without a filter must log the complaint.
    EXPECT_EQ(log.Contains("Please check filter's json format."), std::string(c.name) != "NoList");
    return;
  }
  for (const auto& name : c.blocked) EXPECT_FALSE(filter->CanSendEvent(name)) << name;
  for (const auto& name : c.allowed) EXPECT_TRUE(filter->CanSendEvent(name)) << name;
  // Compares the order as well: the names come back as the JSON listed them.
  EXPECT_EQ(filter->GetBlockedEvents(), c.blocked);
  brisvane::Brisvane::Reset();
}

// Names are matched exactly. Blocking "screen_show" leaves "Screen_Show" free, an empty name
// blocks only the empty name, and the field "blockedevents" is not taken for "BlockedEvents".
INSTANTIATE_TEST_SUITE_P(
    Table, FilterJson,
    ::testing::Values(FilterCase{"One", "{\"BlockedEvents\":[\"screen_show\"]}", true, {"screen_show"}, {"screen_action", "Screen_Show"}},
                      FilterCase{"UnknownFieldsIgnored", "{\"Other\":1,\"BlockedEvents\":[\"a\",\"b\"]}", true, {"a", "b"}, {"c"}},
                      FilterCase{"EmptyName", "{\"BlockedEvents\":[\"\"]}", true, {""}, {"game_start_level"}},
                      FilterCase{"NoList", "{\"blockedevents\":[\"a\"]}", false, {}, {}},
                      FilterCase{"Invalid", "{\"BlockedEvents\":[\"a\"", false, {}, {}},
                      FilterCase{"NotAnObject", "[\"a\"]", false, {}, {}},
                      FilterCase{"ListNotArray", "{\"BlockedEvents\":\"a\"}", false, {}, {}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

using EventFilterTest = testing_support::EngineFixture;

TEST_F(EventFilterTest, WithoutConfigEverythingPassesAndTheMistakeIsLogged) {
  brisvane::Brisvane::Reset();
  testing_support::LogCapture log;
  brisvane::EventFilter filter(std::nullopt);
  EXPECT_TRUE(filter.CanSendEvent("anything"));
  EXPECT_TRUE(filter.GetBlockedEvents().empty());
  EXPECT_TRUE(log.Contains("Events config is null. You should not create empty filter"));
  brisvane::Brisvane::Reset();
}

TEST(AbTestDataTest, ASetWithATestLackingNameOrGroupIsIgnoredWhole) {
  brisvane::AbTestData data;
  int updates = 0;
  auto connection1 = data.Updated.Add([&](brisvane::AbTestData&) { ++updates; });
  data.SetAbTestData({{"Shop", "B"}});
  EXPECT_EQ(data.ActiveABTestsCount(), 1);
  // The Level entry has no group, so the valid change of Shop to A is dropped along with it. Shop
  // stays at B and no update is raised.
  data.SetAbTestData({{"Shop", "A"}, {"Level", ""}});
  data.SetAbTestData({{"", "A"}});
  EXPECT_EQ(data.ABTests, (std::vector<brisvane::ABTest>{{"Shop", "B"}}));
  EXPECT_EQ(updates, 1);
  // An empty set is valid, unlike the two rejected ones: it clears the tests and raises the second
  // update.
  data.SetAbTestData({});
  EXPECT_FALSE(data.ActiveABTestsExist());
  EXPECT_EQ(updates, 2);
}

TEST(RemoteDataTypesTest, NamesAreLinesWithoutEmptyOnes) {
  // A carriage return is stripped from the end of a line, a line of blanks counts as empty, and
  // the last line needs no line break.
  EXPECT_EQ(brisvane::RemoteDataTypes::ParseNames("FilterData\r\n\r\nAbTestData\n  \nLast"),
            (std::vector<std::string>{"FilterData", "AbTestData", "Last"}));
  EXPECT_TRUE(brisvane::RemoteDataTypes::ParseNames("").empty());
}

class RemoteDataInstallTest : public RemoteConfigFixture {
 protected:
  void TearDown() override {
    // Registrations are kept in static state, so a class that one test registers would otherwise
    // still be known to the next.
    brisvane::RemoteDataTypes::ResetRegistrations();
    RemoteConfigFixture::TearDown();
  }
};

// Registered by name like a data class but without the required base, to provoke the refusal.
struct NotRemoteData {};

TEST_F(RemoteDataInstallTest, UnknownNamesAreSkippedAndANonRemoteClassStopsTheInstallation) {
  brisvane::RemoteDataTypes::Register<NotRemoteData>("NotRemoteData");
  auto& locator = brisvane::Brisvane::ServiceLocator();
  // The order of the names carries the test. FilterData comes before the failure and stays bound,
  // since nothing is rolled back; the unknown name is passed over; NotRemoteData ends the run with
  // false, so AbTestData is not reached.
  EXPECT_FALSE(brisvane::RemoteDataTypes::Install(locator, {"FilterData", "Nope", "NotRemoteData", "AbTestData"}));
  EXPECT_TRUE(locator.IsBound<brisvane::FilterData>());
  EXPECT_FALSE(locator.IsBound<brisvane::AbTestData>());
  EXPECT_TRUE(log.Contains("No remote data class named \"Nope\"; skipped"));
  EXPECT_TRUE(log.Contains("NotRemoteData is not a subclass of AbstractRemoteData<T>"));
}

TEST_F(RemoteDataInstallTest, ModuleInstallsTheShippedClassesFillsThemFromDefaultsAndAppliesFilters) {
  // The shipped resource and defaults asset of the content folder.
  auto& locator = brisvane::Brisvane::ServiceLocator();
  // The fixture's empty defaults and its facade are taken out, so that what is checked below comes
  // from Configure and the installers.
  locator.UnBind<brisvane::IRemoteConfigDefaults>();
  locator.UnBind<brisvane::IRemoteConfig>();
  brisvane::RemoteConfigConfiguration::Configure();
  locator.ProcessInstallers();
  auto filters = locator.Resolve<brisvane::FilterData>();
  ASSERT_TRUE(filters);
  ASSERT_TRUE(locator.IsBound<brisvane::AbTestData>());
  EXPECT_EQ(filters->OrmAnalyticsFilter, brisvane::FilterData::DefaultOrmFilter);
  ASSERT_TRUE(locator.IsBound<brisvane::RemoteEventControl>());
  auto orm = AnalyticsFilter::OrmAnalyticsFilter();
  ASSERT_TRUE(orm) << "applied at construction, before any fetch";
  // The number of names in the shipped Orm list. It has to change together with
  // FilterData::DefaultOrmFilter.
  EXPECT_EQ(orm->GetBlockedEvents().size(), 23u);
  EXPECT_FALSE(orm->CanSendEvent("screen_show"));
  EXPECT_TRUE(orm->CanSendEvent("game_start_level"));
  // These services do get a filter, as the pointer is used without a check, but theirs lets
  // screen_show pass.
  for (auto s : {AnalyticsFilter::Service::AppMetrica, AnalyticsFilter::Service::Firebase, AnalyticsFilter::Service::AppsFlyer})
    EXPECT_TRUE(AnalyticsFilter::Get(s)->CanSendEvent("screen_show"));
  EXPECT_FALSE(AnalyticsFilter::GameAnalyticsFilter()) << "remote configuration sets only four filters";
}

TEST_F(RemoteDataInstallTest, FiltersFollowEveryRefreshAndBadJsonRemovesOnlyThatFilter) {
  auto& locator = brisvane::Brisvane::ServiceLocator();
  auto filters = brisvane::FilterData::RegisterInstance(locator);
  // Comes before the binding of the control, which applies the filters as soon as it is
  // constructed and therefore needs them filled.
  brisvane::RemoteDataFiller::FillFromDefaults(*filters, {});
  locator.Bind<brisvane::RemoteEventControl>().AsSingleton<brisvane::RemoteEventControl>(false);
  auto rc = Facade();
  rc->Initialize();
  // One refresh with four different outcomes: two lists that block a name, a text that is not
  // JSON, and an empty list. The broken text leaves its service without a filter, while the empty
  // list still makes one that blocks nothing. Neither may disturb the others.
  backend->values = {{"OrmEventsFilter", "{\"BlockedEvents\":[\"screen_show\"]}"},
                     {"AMEventsFilter", "{not json"},
                     {"FBSEventsFilter", "{\"BlockedEvents\":[\"ad_inter_show\"]}"},
                     {"AFEventsFilter", "{\"BlockedEvents\":[]}"}};
  backend->Complete(RemoteConfigStatus::Remotes);
  auto orm = AnalyticsFilter::OrmAnalyticsFilter();
  ASSERT_TRUE(orm);
  EXPECT_FALSE(orm->CanSendEvent("screen_show"));
  EXPECT_TRUE(orm->CanSendEvent("ad_inter_request")) << "only the remote list counts now";
  EXPECT_FALSE(AnalyticsFilter::AppMetricaAnalyticsFilter()) << "invalid JSON lets every event through";
  EXPECT_TRUE(log.Contains("Error during {not json parsing. Please check filter's json format."));
  EXPECT_FALSE(AnalyticsFilter::FirebaseAnalyticsFilter()->CanSendEvent("ad_inter_show"));
  EXPECT_TRUE(AnalyticsFilter::AppsFlyerAnalyticsFilter()->CanSendEvent("ad_inter_show"));
  EXPECT_TRUE(log.Contains("Set filter for Orm from {\"BlockedEvents\":[\"screen_show\"]} with events screen_show;"));
  // A second refresh has to replace the list and not add to it, so screen_show is allowed again
  // once only screen_action is listed.
  backend->values["OrmEventsFilter"] = "{\"BlockedEvents\":[\"screen_action\"]}";
  backend->Complete(RemoteConfigStatus::Remotes);
  EXPECT_TRUE(AnalyticsFilter::OrmAnalyticsFilter()->CanSendEvent("screen_show"));
  EXPECT_FALSE(AnalyticsFilter::OrmAnalyticsFilter()->CanSendEvent("screen_action"));
}

TEST_F(RemoteDataInstallTest, AbTestsBecomeAbPropertiesUnderThePreferredServiceLabel) {
  auto& locator = brisvane::Brisvane::ServiceLocator();
  auto data = brisvane::AbTestData::RegisterInstance(locator);
  // The analytics manager's remote-config service is the recorder's fan-out.
  struct Manager final : brisvane::IAnalyticsManager {
    std::shared_ptr<brisvane::IRemoteConfigAnalyticsService> rc;
    // Already true, which leaves the remote config's own start-up as the only initialisation still
    // pending in this test.
    bool IsInitialized() const override { return true; }
    std::shared_ptr<brisvane::IAnalyticsMediationAdsService> MediationAdsService() const override { return nullptr; }
    std::shared_ptr<brisvane::IAnalyticsGameService> GameService() const override { return nullptr; }
    std::shared_ptr<brisvane::IAnalyticsUserService> UserService() const override { return nullptr; }
    std::shared_ptr<brisvane::IAnalyticsInAppPurchasesService> InAppPurchasesService() const override { return nullptr; }
    std::shared_ptr<brisvane::IAnalyticsCrossPromoAdsService> CrossPromoAdsService() const override { return nullptr; }
    std::shared_ptr<brisvane::IApplicationHealthAnalyticsService> ApplicationHealthService() const override { return nullptr; }
    std::shared_ptr<brisvane::IDeepLinkAnalyticsService> DeepLinkService() const override { return nullptr; }
    std::shared_ptr<brisvane::IRemoteConfigAnalyticsService> RemoteConfigService() const override { return rc; }
    // The co_return makes this a coroutine that finishes without doing any work.
    engine::Routine Initialize() override { co_return; }
    std::vector<std::shared_ptr<brisvane::IAnalytics>> AvailableAnalytics() const override { return {}; }
  };
  auto manager = std::make_shared<Manager>();
  manager->rc = locator.Resolve<brisvane::IRemoteConfigAnalyticsService>();
  locator.Bind<brisvane::IAnalyticsManager>().FromInstance(manager);
  auto rc = Facade();
  locator.Bind<brisvane::AbTestControl>().AsSingleton<brisvane::AbTestControl>(false);
  rc->Initialize();
  // Set between Initialize and the first completion. It must be held back, then sent when the
  // completion below finishes the initialisation.
  data->SetAbTestData({{"Shop", "B"}});
  EXPECT_TRUE(recorder->Names() == std::vector<std::string>{"requested"}) << "nothing before full initialisation";
  backend->Complete(RemoteConfigStatus::Remotes);
  // Initialisation is complete by now, so this set goes out directly. Its detail reads
  // "Level=A;Shop=C;" because the properties are ordered by key and not by position in the list.
  data->SetAbTestData({{"Shop", "C"}, {"Level", "A"}});
  // Clearing the tests sends nothing, which is why only two entries are expected for the three
  // calls of SetAbTestData.
  data->SetAbTestData({});
  std::vector<std::string> ab;
  for (const auto& c : recorder->calls)
    if (c.call == "ab") ab.push_back(c.service + ":" + c.detail);
  EXPECT_EQ(ab, (std::vector<std::string>{"FBS:Shop=B;", "FBS:Level=A;Shop=C;"}));
  EXPECT_STREQ(brisvane::AbTestControl::ServiceLabel(brisvane::RemoteConfigServiceType::GameAnalytics), "GMA");
  // The cast makes a value that need not match a named service; the label function still has to
  // return a text for it.
  EXPECT_STREQ(brisvane::AbTestControl::ServiceLabel(static_cast<brisvane::RemoteConfigServiceType>(9)), "Unknown");
}

}  // namespace
