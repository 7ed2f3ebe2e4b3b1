/*
 * Checks the ways a wait on a task can end, by time-out, by the task finishing or by cancellation,
 * and how lists of pairs become dictionaries. A wait runs as a routine on the SDK's runner and
 * puts its result into the fixture's outcome, which the tests read once the handle has stopped
 * running.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "SdkFixture.h"
#include "sdk/core/CommonUtility.h"
#include "sdk/core/IRoutineRunner.h"
#include "sdk/core/TaskExtensions.h"

namespace {

using brisvane::CancellationToken;
using brisvane::TaskExtensions;

class TaskExtensionsTest : public sdk_testing::SdkFixture {
 protected:
  void SetUp() override {
    // The base is set up first, and Instance is called before the runner is resolved from the
    // locator. If the assertion below fails, the test body does not run, so no test meets a null
    // runner.
    SdkFixture::SetUp();
    brisvane::Brisvane::Instance();
    runner = brisvane::Brisvane::ServiceLocator().Resolve<brisvane::IRoutineRunner>();
    ASSERT_TRUE(runner);
  }
  // Starts the wait on a task that ends when `*ended` is set; answers the wait's handle.
  engine::RoutineHandle Wait(const bool* ended, float timeout, CancellationToken token) {
    // The routine is given the addresses of ended and outcome, so both have to outlive the wait.
    return runner->Run(TaskExtensions::TaskWithTimeoutAndException([ended] { return *ended; }, timeout, token, &outcome));
  }
  template <class E>
  static std::string MessageOf(const TaskExtensions::Outcome& o) {
    // Rethrowing reveals the type of the stored exception. A type other than E gives a fixed text,
    // so comparing the message checks the type as well.
    try {
      o.Rethrow();
    } catch (const E& e) {
      return e.what();
    } catch (...) {
      return "another exception";
    }
    return "no exception";
  }

  std::shared_ptr<brisvane::IRoutineRunner> runner;
  TaskExtensions::Outcome outcome;
};

TEST_F(TaskExtensionsTest, ATaskThatDoesNotEndTimesOutOnTimeWithItsException) {
  bool ended = false;
  auto wait = Wait(&ended, 2.f, CancellationToken::None());
  engine.Simulate(1.9f);
  EXPECT_TRUE(wait.IsRunning());
  engine.Simulate(0.2f);
  EXPECT_FALSE(wait.IsRunning()) << "ends at the time-out";
  ASSERT_TRUE(outcome.IsFaulted());
  EXPECT_EQ(MessageOf<brisvane::TimeoutException>(outcome), "The operation has timed out.");
  ended = true;  // too late: the outcome stays
  engine.StepFrames(2);
  EXPECT_TRUE(outcome.IsFaulted());
}

TEST_F(TaskExtensionsTest, ATaskThatEndsFirstKeepsItsOwnResult) {
  bool ended = false;
  // An old error is planted first, so the last check shows that a task ending in time leaves the
  // outcome cleared.
  outcome.exception = std::make_exception_ptr(std::runtime_error("stale"));
  auto wait = Wait(&ended, 2.f, CancellationToken::None());
  engine.Simulate(1.f);
  ended = true;
  engine.StepFrames(2);
  EXPECT_FALSE(wait.IsRunning());
  EXPECT_FALSE(outcome.IsFaulted());
}

TEST_F(TaskExtensionsTest, ACancelledWaitIsLoggedAndPassedOn) {
  bool ended = false;
  CancellationToken token;
  auto wait = Wait(&ended, 0.f, token);  // no time limit: only the token ends it
  engine.Simulate(5.f);
  EXPECT_TRUE(wait.IsRunning());
  CancellationToken copy = token;
  // Cancelling the copy ends a wait that was given the original, so copies share one cancellation
  // state.
  copy.Cancel();
  engine.StepFrames(2);
  EXPECT_FALSE(wait.IsRunning());
  EXPECT_EQ(MessageOf<brisvane::OperationCanceledException>(outcome), "The operation was canceled.");
  EXPECT_TRUE(log.Contains("Operation was cancelled outside of a scope"));
}

TEST(CommonUtilityDictionaries, PairsBecomeADictionaryAndASortedOne) {
  const std::vector<std::pair<std::string, int>> pairs = {{"b", 2}, {"a", 1}, {"c", 3}, {"a", 9}};
  const auto dictionary = brisvane::CommonUtility::ToDictionary(pairs);
  EXPECT_EQ(dictionary.size(), 3u);
  EXPECT_EQ(dictionary.at("a"), 1) << "a key given twice keeps its first value";
  const auto byName = brisvane::CommonUtility::ToSortedDictionary(pairs);
  EXPECT_EQ(byName, (std::map<std::string, int, std::less<>>{{"a", 1}, {"b", 2}, {"c", 3}}));
  const auto reversed = brisvane::CommonUtility::ToSortedDictionary(dictionary, std::greater<>());
  std::vector<std::string> order;
  for (const auto& [key, value] : reversed) order.push_back(key);
  EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
}

}  // namespace
