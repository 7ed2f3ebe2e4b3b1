/*
 * Exercises the local remote config client: values are fetched from a scripted server, held back
 * until activated, then read with their source. Answers come back through engine frames, so the
 * tests call, run frames until a flag set by the callback turns true, and check afterwards. Queued
 * fetch scripts are used up by fetches that really go to the network, not by those the cache can
 * answer. The last tests cover pushed updates and how a text reads as a boolean, an integer or a
 * real number.
 */
#include <gtest/gtest.h>

#include <thread>

#include "clients/remoteconfig/LocalRemoteConfigClient.h"
#include "engine/runtime/Engine.h"

namespace {

using clients::LastFetchStatus;
using clients::LocalRemoteConfigClient;
using clients::TaskResult;
using clients::TaskStatus;

class LocalRemoteConfigClientTest : public ::testing::Test {
 protected:
  engine::Engine engine;  // 60 frames a second
  std::shared_ptr<LocalRemoteConfigClient> client = std::make_shared<LocalRemoteConfigClient>();

  // Runs frames until `done` or a bound; answers arrive only through frames.
  void RunUntil(const bool& done, int maxFrames = 600) {
    // The flag is taken by reference, so a callback that runs inside Tick ends the loop. The bound
    // of 600 frames is ten seconds, after which the caller's checks fail instead of the test
    // hanging.
    for (int i = 0; i < maxFrames && !done; ++i) engine.Tick();
  }
};

TEST_F(LocalRemoteConfigClientTest, AnswersArriveOnTheMainThreadThroughTheFrameAfterTheirLatency) {
  client->SetServerValues({{"k", "remote"}});
  const auto mainThread = std::this_thread::get_id();
  bool done = false;
  std::thread::id answeredOn;
  double answeredAt = 0;
  client->FetchAsync(0, [&](const TaskResult& r) {
    EXPECT_TRUE(r.IsCompleted());
    answeredOn = std::this_thread::get_id();
    answeredAt = engine.clock().Now();
    done = true;
  });
  EXPECT_FALSE(done) << "never inline";
  RunUntil(done);
  ASSERT_TRUE(done);
  EXPECT_EQ(answeredOn, mainThread);
  EXPECT_GE(answeredAt, client->defaultFetch.latency);
  EXPECT_EQ(client->GetValue("k").StringValue, "") << "fetched, not active yet";
  bool activated = false, changed = false;
  client->ActivateAsync([&](const TaskResult& r, bool c) {
    activated = r.IsCompleted();
    changed = c;
  });
  // Waiting for the first flag is enough for both, because the callback sets them in one go before
  // the loop looks again.
  RunUntil(activated);
  EXPECT_TRUE(changed);
  EXPECT_EQ(client->GetValue("k").StringValue, "remote");
  EXPECT_EQ(client->GetValue("k").Source, clients::ValueSource::RemoteValue);
  EXPECT_EQ(client->Info().LastFetchStatus, LastFetchStatus::Success);
  EXPECT_NEAR(client->Info().FetchTime, client->LocalNow(), 0.5);
}

TEST_F(LocalRemoteConfigClientTest, AFetchWithinTheExpirationIsAnsweredFromTheCacheWithoutTheNetwork) {
  // The seeded fetch is 600 s old: fresh for an expiration of 3600 s, stale for one of 60 s.
  const double earlier = client->LocalNow() - 600;
  client->SeedEarlierRun({{"k", "cached"}}, earlier);
  // The failure is queued before both fetches. The first is served from the cache and leaves it in
  // place, so it is the second that uses it up.
  client->QueueFetch({LocalRemoteConfigClient::FetchScript::Outcome::Failure});
  bool done = false;
  client->FetchAsync(3600, [&](const TaskResult&) { done = true; });
  RunUntil(done);
  EXPECT_EQ(client->Info().FetchTime, earlier) << "the cache answered; the fetch time stays";
  EXPECT_EQ(client->Info().LastFetchStatus, LastFetchStatus::Success) << "the queued failure was not used";
  done = false;
  client->FetchAsync(60, [&](const TaskResult&) { done = true; });
  RunUntil(done);
  EXPECT_EQ(client->Info().LastFetchStatus, LastFetchStatus::Failure) << "expired: the network was asked";
  EXPECT_EQ(client->Info().FetchTime, earlier) << "a failure keeps the last successful fetch time";
  // A failed fetch doesn't take away the values that were active before it.
  EXPECT_EQ(client->GetValue("k").StringValue, "cached");
}

// One row of the outcome table. The task status tells how the call ended and the fetch status how
// the fetch went, and the two can differ: a scripted Failure still runs to completion.
struct OutcomeCase {
  const char* name;
  LocalRemoteConfigClient::FetchScript::Outcome outcome;
  TaskStatus task;
  LastFetchStatus status;
};

class FetchOutcomes : public LocalRemoteConfigClientTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(FetchOutcomes, ScriptedOutcomes) {
  const OutcomeCase& c = GetParam();
  LocalRemoteConfigClient::FetchScript script;
  script.outcome = c.outcome;
  // Set for every row, although the checks look only at the task status and the fetch status.
  script.reason = clients::FetchFailureReason::Throttled;
  client->QueueFetch(script);
  bool done = false;
  TaskResult result;
  client->FetchAsync(0, [&](const TaskResult& r) {
    result = r;
    done = true;
  });
  RunUntil(done);
  ASSERT_TRUE(done);
  EXPECT_EQ(result.Status, c.task);
  EXPECT_EQ(client->Info().LastFetchStatus, c.status);
  // Zero is the fetch time of a client that has had no success, so none of these outcomes may move
  // it.
  EXPECT_EQ(client->Info().FetchTime, 0.0) << "never fetched successfully";
}

INSTANTIATE_TEST_SUITE_P(
    Table, FetchOutcomes,
    ::testing::Values(OutcomeCase{"Failure", LocalRemoteConfigClient::FetchScript::Outcome::Failure, TaskStatus::RanToCompletion, LastFetchStatus::Failure},
                      OutcomeCase{"Pending", LocalRemoteConfigClient::FetchScript::Outcome::Pending, TaskStatus::RanToCompletion, LastFetchStatus::Pending},
                      OutcomeCase{"Faulted", LocalRemoteConfigClient::FetchScript::Outcome::Faulted, TaskStatus::Faulted, LastFetchStatus::Failure}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST_F(LocalRemoteConfigClientTest, NeverAnsweringAndThrowingFetches) {
  client->QueueFetch({LocalRemoteConfigClient::FetchScript::Outcome::NeverAnswers});
  bool done = false;
  client->FetchAsync(0, [&](const TaskResult&) { done = true; });
  // Ten seconds of frames, to tell an answer that never comes from one that is merely late.
  engine.StepFrames(600);
  EXPECT_FALSE(done);
  LocalRemoteConfigClient::FetchScript throws;
  throws.throwAtOnce = true;
  client->QueueFetch(throws);
  // The exception leaves the call itself instead of arriving as a faulted task, so the empty
  // callback is never needed.
  EXPECT_THROW(client->FetchAsync(0, {}), std::runtime_error);
  // The call that threw is counted as well, so it is recorded before the exception is raised.
  EXPECT_EQ(client->CountCalls("FetchAsync(0)"), 2u);
}

TEST_F(LocalRemoteConfigClientTest, DefaultsKeysAndPrefixes) {
  client->SetDefaultsAsync({{"AbTestName1", "Shop"}, {"speed", "1"}}, {});
  client->SeedEarlierRun({{"AbTestGroup1", "B"}, {"speed", "2"}}, 1000.0);
  // Keys from defaults and from the earlier run are merged and sorted, and "speed", which is in
  // both, is listed once.
  EXPECT_EQ(client->Keys(), (std::vector<std::string>{"AbTestGroup1", "AbTestName1", "speed"}));
  // The earlier run's value wins over the default of "1", and it is active without an
  // ActivateAsync call.
  EXPECT_EQ(client->GetValue("speed").StringValue, "2");
  EXPECT_EQ(client->GetValue("AbTestName1").Source, clients::ValueSource::DefaultValue);
  // A key found in neither set is no error; it reads as a static value.
  EXPECT_EQ(client->GetValue("none").Source, clients::ValueSource::StaticValue);
  EXPECT_EQ(client->GetKeysByPrefix("AbTestName"), (std::vector<std::string>{"AbTestName1"}));
  client->keysError = LocalRemoteConfigClient::KeysError::MissingObject;
  EXPECT_THROW(client->GetKeysByPrefix("AbTestName"), clients::MissingObjectError);
}

TEST_F(LocalRemoteConfigClientTest, ServerPushesReachOnlyASubscribedListener) {
  client->SetServerValues({{"a", "1"}, {"b", "1"}});
  client->PushServerUpdate({{"a", "2"}});
  // A second of frames gives the first push time to go through before anyone listens, so the
  // listener below must not hear of it later.
  engine.StepFrames(60);
  std::vector<std::string> keys;
  bool got = false;
  auto connection1 = client->OnConfigUpdate.Add([&](const clients::ConfigUpdate& u) {
    keys = u.UpdatedKeys;
    got = u.Error.empty();
  });
  client->PushServerUpdate({{"a", "2"}, {"b", "3"}});
  RunUntil(got);
  // The server already held a = 2 when the second push came, so the update names only the key
  // whose value differs.
  EXPECT_EQ(keys, (std::vector<std::string>{"b"})) << "a was pushed before; only b changed now";
  bool activated = false;
  client->ActivateAsync([&](const TaskResult&, bool) { activated = true; });
  RunUntil(activated);
  // No FetchAsync was made: a pushed update brings its values along, and activating is enough to
  // read them.
  EXPECT_EQ(client->GetValue("b").StringValue, "3");
}

// A text and the three readings expected of it; each reading is made independently, so a text can
// be valid for one and not for another.
struct ReadingCase {
  const char* text;
  bool boolean;
  int64_t integer;
  double real;
};

class Readings : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(Readings, LibraryReadingsOfAText) {
  const ReadingCase& c = GetParam();
  clients::ConfigValue v{c.text};
  EXPECT_EQ(v.BooleanValue(), c.boolean);
  EXPECT_EQ(v.LongValue(), c.integer);
  EXPECT_DOUBLE_EQ(v.DoubleValue(), c.real);
}

// Words such as "true" and "ON" are booleans but give 0 as numbers, while "2.75" is cut to 2 as an
// integer. 4294967297 is 2^32 + 1 and would be damaged by a 32-bit step. Twenty nines exceed the
// 64-bit range, so the integer is 0, not the largest value, while the real reading is 1e20. "1,5"
// is rejected whole instead of being read as 1, and "nan" gives 0.
INSTANTIATE_TEST_SUITE_P(Table, Readings,
                         ::testing::Values(ReadingCase{"1", true, 1, 1.0}, ReadingCase{"true", true, 0, 0.0}, ReadingCase{"ON", true, 0, 0.0},
                                           ReadingCase{"2.75", false, 2, 2.75}, ReadingCase{"-5", false, -5, -5.0},
                                           ReadingCase{"4294967297", false, 4294967297LL, 4294967297.0},
                                           ReadingCase{"99999999999999999999", false, 0, 1e20}, ReadingCase{"x", false, 0, 0.0},
                                           ReadingCase{"1,5", false, 0, 0.0}, ReadingCase{"nan", false, 0, 0.0}));

}  // namespace
