/*
 * Drives the remote config facade through its whole life against a scripted backend: defaults
 * before a fetch, refreshes when the backend reports a status, locking, failures, and the filling
 * of bound data classes. A test puts its defaults in place, resolves the facade and calls
 * Initialize, which requests one fetch. No result arrives until the test itself calls Complete,
 * FailWith or RemoteUpdate on the backend, so values have to be scripted before that call. The
 * assertions then read the facade, the recorded analytics calls and the captured log, which the
 * fixture owns.
 */
#include <gtest/gtest.h>

#include "RemoteConfigFixture.h"
#include "sdk/remoteconfig/AbstractRemoteData.h"

namespace {

using brisvane::RemoteConfigStatus;
using remoteconfig_testing::RemoteConfigFixture;

enum class Mode { Off = 0, Soft = 1, Hard = 2 };
}  // namespace

// The unnamed namespace is closed around this specialization and reopened after it, because a
// template of namespace brisvane cannot be specialized from inside an unrelated namespace.
template <>
struct brisvane::RemoteEnum<Mode> {
  static const EnumInfo& Info() {
    // Names and numbers are repeated by hand from the enumerators. A member added to Mode needs an
    // entry here too, or its name will not be found when a config text is parsed.
    static const EnumInfo info{"Mode", {{"Off", 0}, {"Soft", 1}, {"Hard", 2}}};
    return info;
  }
};

namespace {

// A remote data class of every supported field type; permanence chosen per test.
template <bool Permanent>
class Tuning final : public brisvane::AbstractRemoteData<Tuning<Permanent>> {
 public:
  // The text and number fields start at values that a missing key does not give (it reads as "" or
  // 0), so a test can tell an untouched field from a filled one.
  std::string Title = "none";
  int32_t Lives = -1;
  int64_t Coins = -1;
  bool Sale = false;
  float Speed = -1.f;
  double Ratio = -1.0;
  Mode Difficulty = Mode::Off;
  // Counts the calls of Fields(). The permanence test takes one call to mean one fill, so calling
  // Fields() by hand would upset its numbers.
  int fills = 0;

  bool IsPermanent() const override { return Permanent; }
  std::vector<brisvane::RemoteField> Fields() override {
    ++fills;
    using brisvane::RemoteField;
    // The optional third argument replaces the field name as the config key: Lives is read from
    // "lives_count", not from "Lives".
    return {RemoteField::Of("Title", Title), RemoteField::Of("Lives", Lives, "lives_count"), RemoteField::Of("Coins", Coins),
            RemoteField::Of("Sale", Sale), RemoteField::Of("Speed", Speed), RemoteField::Of("Ratio", Ratio),
            RemoteField::OfEnum("Difficulty", Difficulty)};
  }
};

class FacadeTest : public RemoteConfigFixture {};

TEST_F(FacadeTest, BeforeTheFirstFetchReadsAnswerFromTheDefaults) {
  // The texts are chosen for the parsing rules. A comma counts as the decimal point, so "1,5"
  // reads as 1.5; an integer read refuses a fraction, so "1.5" gives 0; a bool read accepts only
  // the word true, so "1" is false.
  Default("speed", "1,5");
  Default("lives", "1.5");
  Default("flag", "1");
  Default("mode", "Hard");
  auto rc = Facade();
  rc->Initialize();
  EXPECT_EQ(rc->Status(), RemoteConfigStatus::Defaults);
  EXPECT_EQ(rc->GetFloat("speed"), 1.5f);
  EXPECT_EQ(rc->GetInt("lives"), 0);
  EXPECT_FALSE(rc->GetBool("flag"));
  EXPECT_EQ(rc->GetEnum<Mode>("mode"), Mode::Hard);
  EXPECT_EQ(rc->GetValue<std::string>("speed"), "1,5");
  EXPECT_EQ(rc->GetValue<double>("speed"), 1.5);
  EXPECT_EQ(backend->fetches, 1) << "the fetch starts at the end of Initialize";
  EXPECT_EQ(backend->initializedWith.size(), 4u);
  EXPECT_TRUE(rc->IsServiceInitialized());
  EXPECT_FALSE(rc->IsFullyInitialized()) << "only the first backend status change completes it";
  EXPECT_TRUE(log.Contains("[RemoteConfig] [Test]  RemoteConfig service is ScriptedBackend"));
  // A fatal assertion, because the lines after it index calls[0].
  ASSERT_FALSE(recorder->calls.empty());
  EXPECT_EQ(recorder->calls[0].call, "requested");
  EXPECT_EQ(recorder->calls[0].service, "TST");
}

TEST_F(FacadeTest, MissingKeysFallBackToTheBackendAndOnlyBoolAndFloatWarn) {
  auto rc = Facade();
  rc->Initialize();
  // Set after Initialize and without a Complete, so the cache knows none of these keys and each
  // read has to go on to the backend.
  backend->values = {{"b", "true"}, {"f", "2.5"}, {"i", "7"}};
  EXPECT_TRUE(rc->GetBool("b"));
  EXPECT_TRUE(log.Contains("b  was not in bool type using direct from service"));
  EXPECT_EQ(rc->GetFloat("f"), 2.5f);
  EXPECT_TRUE(log.Contains("f  was not in float type using direct from service"));
  // The count so far is kept because the bool and float reads have already warned; the int and
  // string reads that follow must add nothing to it.
  const size_t warnings = static_cast<size_t>(log.Count(engine::LogSeverity::Warning));
  EXPECT_EQ(rc->GetInt("i"), 7);
  EXPECT_EQ(rc->GetString("i"), "7");
  EXPECT_EQ(static_cast<size_t>(log.Count(engine::LogSeverity::Warning)), warnings);
  backend->values["m"] = "Bogus";
  // The scripted backend's GetEnum throws std::invalid_argument for "Bogus". The caller has to get
  // nullopt instead of that exception.
  EXPECT_EQ(rc->GetEnum("m", brisvane::RemoteEnum<Mode>::Info()), std::nullopt) << "the backend's strict parse does not escape";
}

TEST_F(FacadeTest, UnsupportedTypeRaisesTheInvalidCastError) {
  Default("pos", "1,2,3");
  auto rc = Facade();
  rc->Initialize();
  // The error message quotes the bare type name, so this local struct must be reported as Vector3
  // without the scope around it.
  struct Vector3 {
    float x, y, z;
  };
  try {
    (void)rc->GetValue<Vector3>("pos");
    FAIL() << "no error";
  } catch (const brisvane::InvalidCastException& e) {
    EXPECT_STREQ(e.what(),
                 "[RemoteConfig] [Test]  Couldn't find Value for type Vector3 with key pos. Please use supported types listed in "
                 "BrisvaneSdk documentation.");
  }
}

TEST_F(FacadeTest, StatusChangeRefreshesCacheAndCompletesInitialisationOnce) {
  Default("k", "default");
  auto rc = Facade();
  int fully = 0;
  std::vector<RemoteConfigStatus> seen;
  // Registered before Initialize and counted, so that the second completion further down can show
  // the callback does not run again.
  rc->InvokeOnFullyInitialized([&] { ++fully; });
  auto connection1 = rc->StatusChanged.Add([&](RemoteConfigStatus s) { seen.push_back(s); });
  rc->Initialize();
  backend->values = {{"k", "remote"}};
  backend->Complete(RemoteConfigStatus::Remotes);
  EXPECT_EQ(rc->Status(), RemoteConfigStatus::Remotes);
  EXPECT_EQ(rc->GetString("k"), "remote");
  // A second completion still changes the status and raises StatusChanged, but full initialisation
  // has already happened, so the counter stays at 1.
  backend->Complete(RemoteConfigStatus::Cached);
  EXPECT_EQ(fully, 1);
  EXPECT_EQ(seen, (std::vector<RemoteConfigStatus>{RemoteConfigStatus::Remotes, RemoteConfigStatus::Cached}));
  RemoteConfigStatus late = RemoteConfigStatus::NotInitialized;
  rc->InvokeOnFullyInitialized([&](RemoteConfigStatus s) { late = s; });
  EXPECT_EQ(late, RemoteConfigStatus::Cached) << "runs at once with the cache status";
  EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"requested", "response", "response"}));
  EXPECT_EQ(recorder->calls[1].detail, "k=remote;");
}

TEST_F(FacadeTest, LockedCacheKeepsServingUntilCheckForUpdates) {
  Default("k", "default");
  auto rc = Facade();
  rc->Initialize();
  rc->LockStatus();
  // The backend completes with new values while the cache is locked. Status and value must both
  // stay as they were, since a new status over old values would mislead the reader.
  backend->values = {{"k", "remote"}};
  backend->Complete(RemoteConfigStatus::Remotes);
  EXPECT_EQ(rc->Status(), RemoteConfigStatus::Defaults);
  EXPECT_EQ(rc->GetString("k"), "default");
  EXPECT_TRUE(rc->Cache().IsLocked());
  // Unlocks the cache and starts a second fetch; the new value is expected only after the
  // completion that follows.
  rc->CheckForUpdates();
  EXPECT_FALSE(rc->Cache().IsLocked());
  EXPECT_EQ(backend->fetches, 2);
  backend->Complete(RemoteConfigStatus::Remotes);
  EXPECT_EQ(rc->GetString("k"), "remote");
  // The first "response" belongs to the completion that arrived under the lock: the lock holds
  // back the cache, not the analytics.
  EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"requested", "response", "requested", "response"}));
  rc->StopFetch();
  EXPECT_EQ(backend->cancels, 1);
}

TEST_F(FacadeTest, ErrorsAndUpdatesReachTheEventAndAnalytics) {
  auto rc = Facade();
  std::vector<std::string> errors;
  auto connection2 = rc->Error.Add([&](const brisvane::RemoteConfigError& e) { errors.push_back(ToString(e.ErrorType) + std::string(":") + e.Log); });
  rc->Initialize();
  backend->RemoteUpdate();
  EXPECT_TRUE(recorder->Names().size() == 1) << "an update while NotInitialized is ignored";
  // The failure carries the status Defaults and so takes the backend out of NotInitialized. That
  // is what lets the next RemoteUpdate through, where the one above was ignored.
  backend->FailWith(RemoteConfigStatus::Defaults, brisvane::RemoteConfigError::Type::FetchFailed, "offline");
  EXPECT_EQ(errors, (std::vector<std::string>{"FetchFailed:offline"}));
  backend->values = {{"a", "1"}};
  backend->RemoteUpdate();
  // The scripted status is still Defaults from FailWith, so Remotes can only come from the update
  // itself.
  EXPECT_EQ(backend->Status(), RemoteConfigStatus::Remotes);
  EXPECT_EQ(rc->GetString("a"), "1");
  EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"requested", "error", "update"}));
  EXPECT_EQ(recorder->calls[1].detail, "offline");
  EXPECT_EQ(recorder->calls[2].detail, "a=1;");
  EXPECT_TRUE(log.Contains("[RemoteConfig] [Test]  new remote service status: Remotes, old: Defaults"));
}

TEST_F(FacadeTest, AFetchThatThrowsIsLoggedAndDefaultsStay) {
  Default("k", "v");
  // Makes Fetch throw in the middle of Initialize. The exception must end as a log line, with the
  // service still counted as initialised and the defaults readable.
  backend->throwOnFetch = true;
  auto rc = Facade();
  rc->Initialize();
  EXPECT_TRUE(log.Contains("[RemoteConfig] [Test]  Fetch failed: no network stack"));
  EXPECT_TRUE(rc->IsServiceInitialized());
  EXPECT_EQ(rc->GetString("k"), "v");
}

TEST_F(FacadeTest, WithoutABackendTheDefaultsAreAllThereIs) {
  // Removed before the facade is resolved, so that it finds no backend at all.
  brisvane::Brisvane::ServiceLocator().UnBind<brisvane::IRemoteConfigService>();
  Default("k", "v");
  auto rc = Facade();
  std::vector<RemoteConfigStatus> seen;
  auto connection3 = rc->StatusChanged.Add([&](RemoteConfigStatus s) { seen.push_back(s); });
  rc->Initialize();
  // With no backend there is no fetch to wait for, so Initialize itself completes the start-up and
  // reports Defaults once.
  EXPECT_TRUE(rc->IsFullyInitialized());
  EXPECT_EQ(seen, (std::vector<RemoteConfigStatus>{RemoteConfigStatus::Defaults}));
  EXPECT_EQ(rc->GetString("k"), "v");
  EXPECT_EQ(rc->GetInt("missing"), 0);
  rc->CheckForUpdates();  // nothing to fetch from; no crash
}

struct PermanenceCase {
  const char* name;
  bool permanent;
  int updatesAfterStart;
  int expectedFills;  // start-up fill included
};

class Permanence : public RemoteConfigFixture, public ::testing::WithParamInterface<PermanenceCase> {};

TEST_P(Permanence, PermanentClassesFollowOnlyTheFirstUpdate) {
  const PermanenceCase& c = GetParam();
  auto& locator = brisvane::Brisvane::ServiceLocator();
  int fills = 0;
  int notifications = 0;
  // Generic because Tuning<true> and Tuning<false> are different types. It has to run before
  // Initialize, or the start-up fill would go uncounted. The subscription is given a weak pointer,
  // which does not keep the instance alive.
  auto count = [&](auto instance) {
    instance->Updated.Add(std::weak_ptr<const void>(instance), [&](auto&) { ++notifications; });
    return instance;
  };
  auto rc = Facade();
  // Permanence is a template argument, so the run-time flag needs a branch for each type; fills is
  // copied out while data is still in scope.
  if (c.permanent) {
    auto data = count(Tuning<true>::RegisterInstance(locator));
    rc->Initialize();
    for (int i = 0; i < c.updatesAfterStart; ++i) backend->Complete(RemoteConfigStatus::Remotes);
    fills = data->fills;
  } else {
    auto data = count(Tuning<false>::RegisterInstance(locator));
    rc->Initialize();
    for (int i = 0; i < c.updatesAfterStart; ++i) backend->Complete(RemoteConfigStatus::Remotes);
    fills = data->fills;
  }
  EXPECT_EQ(fills, c.expectedFills);
  // Each fill raises Updated once, so the same number is expected for both counters.
  EXPECT_EQ(notifications, c.expectedFills);
}

// The start-up fill from the defaults counts as one. With three updates, a permanent class takes
// only the first of them (1 + 1 = 2) and any other class takes them all (1 + 3 = 4). Without an
// update only the start-up fill remains.
INSTANTIATE_TEST_SUITE_P(Table, Permanence,
                         ::testing::Values(PermanenceCase{"PermanentThreeUpdates", true, 3, 2},
                                           PermanenceCase{"OtherThreeUpdates", false, 3, 4},
                                           PermanenceCase{"PermanentNoUpdate", true, 0, 1}),
                         [](const ::testing::TestParamInfo<PermanenceCase>& info) { return std::string(info.param.name); });

TEST_F(FacadeTest, FieldsAreFilledByKeyAndTypeAndABadFieldDoesNotStopTheOthers) {
  auto data = Tuning<false>::RegisterInstance(brisvane::Brisvane::ServiceLocator());
  EXPECT_TRUE(log.Contains("Bind Tuning"));
  Default("Title", "Boss rush");
  Default("lives_count", "3");
  // Larger than the 32-bit maximum of 2147483647, so it arrives whole only through a 64-bit read.
  Default("Coins", "5000000000");
  Default("Sale", "True");
  Default("Speed", "2,5");
  Default("Ratio", "0.125");
  Default("Difficulty", "Extreme");
  auto rc = Facade();
  rc->Initialize();
  EXPECT_EQ(data->Title, "Boss rush");
  EXPECT_EQ(data->Lives, 3);
  EXPECT_EQ(data->Coins, 5000000000LL);
  EXPECT_TRUE(data->Sale);
  EXPECT_EQ(data->Speed, 2.5f);
  EXPECT_EQ(data->Ratio, 0.125);
  EXPECT_EQ(data->Difficulty, Mode::Off) << "an unknown member leaves the field";
  EXPECT_TRUE(log.Contains(" update  on field Difficulty: Requested value 'Extreme' was not found in Mode"));
  // The backend's set holds Difficulty alone. The refresh does not fall back to the configured
  // "Boss rush", so Title ends up as empty text.
  backend->values = {{"Difficulty", "Soft"}};
  backend->Complete(RemoteConfigStatus::Remotes);
  EXPECT_EQ(data->Difficulty, Mode::Soft);
  EXPECT_EQ(data->Title, "") << "a key the backend lacks reads as its default";
}

TEST_F(FacadeTest, ListingIsSplitIntoPartsOfAboutNineHundredNinetyCharacters) {
  // Numbering from 100 gives each key three digits and the common start "key1". A pair takes at
  // least 8 + 60 = 68 characters, so 40 pairs need 2720 or more, which is too much for two parts
  // of about 990.
  for (int i = 0; i < 40; ++i) Default("key" + std::to_string(100 + i), std::string(60, 'v'));
  auto rc = Facade();
  rc->Initialize();
  // Drops what Initialize logged, so only the listing is examined.
  log.lines.clear();
  rc->LogAllKeyValues();
  std::vector<std::string> parts;
  for (const auto& line : log.lines)
    if (line.text.find("Current values for Defaults status:") != std::string::npos) parts.push_back(line.text);
  ASSERT_GE(parts.size(), 3u);
  EXPECT_NE(parts[0].find("[RemoteConfig] [Test]  Current values for Defaults status:\nkey100: "), std::string::npos);
  EXPECT_NE(parts[1].find("... [RemoteConfig] [Test]  Current values for Defaults status: part 2\n"), std::string::npos);
  size_t pairs = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    // The length limit applies to the text after the log prefix, so the prefix is left out of the
    // measurement.
    const size_t body = part.find("Brisvane:I: ") + std::string("Brisvane:I: ").size();
    EXPECT_LE(part.size() - body, brisvane::BrisvaneRemoteConfig::MaxLogPartLength + 20) << "part " << i;
    if (i + 1 < parts.size()) EXPECT_TRUE(part.ends_with("\n...")) << "part " << i;
    // The values consist of the letter v, so a hit on "key1" can only be a key. A pair lost or
    // repeated where two parts meet would move the total away from 40.
    for (size_t at = part.find("key1"); at != std::string::npos; at = part.find("key1", at + 1)) ++pairs;
  }
  EXPECT_EQ(pairs, 40u) << "every pair is listed once";
}

}  // namespace
