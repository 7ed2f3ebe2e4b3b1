/*
 * Runs the services initialiser as an engine routine over fake services that report according to a
 * plan, then checks the start order, the single overall result, the hooks around it and the list
 * of available services. The table test sends its cases through one body, which ticks the engine
 * and delivers the planned reports by frame number. Two further tests cover an empty list and a
 * success that arrives after the time-out.
 */
#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "engine/scene/Behaviour.h"
#include "sdk/core/ServicesInitializer.h"

namespace {

using brisvane::InitializationStatus;

// What a fake service does when started: report at once, after some frames, or never.
struct Plan {
  InitializationStatus status = InitializationStatus::Success;
  // Zero reports inside Initialize. A positive value is not acted on by the service itself: the
  // test loop reports for it when its frame counter gets there, so 5 means the fifth tick.
  int afterFrames = 0;  // -1: never reports by itself
};

// The services hold this by reference, so it must be declared before them and outlive them.
struct Journal {
  std::vector<std::string> started;
};

class FakeService : public brisvane::AbstractInitializable {
 public:
  FakeService(Journal& j, std::string name, int priority, Plan plan) : journal(j), name_(std::move(name)), priority_(priority), plan_(plan) {}
  int Priority() const override { return priority_; }
  // The start is noted before an immediate report goes out, so the journal shows the service as
  // started even if that report ends the whole run.
  void Initialize(bool tracking) override {
    AbstractInitializable::Initialize(tracking);
    journal.started.push_back(name_);
    if (plan_.afterFrames == 0) Report(plan_.status);
  }
  // Lets the test body send a report from outside, also long after the run has ended.
  void Report(InitializationStatus s) { InvokeOnServiceInitialized(s); }
  const Plan& plan() const { return plan_; }

  Journal& journal;

 private:
  std::string name_;
  int priority_;
  Plan plan_;
};
// Distinct types, so ties in priority break by type name.
struct Alpha : FakeService { using FakeService::FakeService; };
struct Bravo : FakeService { using FakeService::FakeService; };
struct Charlie : FakeService { using FakeService::FakeService; };

// Turns the two hooks into strings such as "before:Success", so one comparison checks their order,
// their number and the status they were given.
class Probe final : public brisvane::ServicesInitializer {
 public:
  std::vector<std::string> calls;

 protected:
  void BeforeInitializationCallback(InitializationStatus s) override { calls.push_back(std::string("before:") + ToString(s)); }
  void AfterInitializationCallback(InitializationStatus s) override { calls.push_back(std::string("after:") + ToString(s)); }
};

struct Case {
  const char* name;
  std::vector<std::tuple<char, int, Plan>> services;  // type letter, priority, plan
  // Journal names, which are the type letters, in the order the services must be started.
  std::vector<std::string> startOrder;
  InitializationStatus result;
  // How many services count as available when the routine ends; one that gave a warning, failed or
  // stayed silent is not included.
  size_t available;
  // An empty string means that the log is not checked for this case.
  const char* logFragment;
};

class ServicesInitializerTest : public sdk_testing::SdkFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(ServicesInitializerTest, ReportsOnceWhenEveryServiceHasReported) {
  const Case& c = GetParam();
  Journal journal;
  std::vector<std::shared_ptr<FakeService>> services;
  std::vector<std::shared_ptr<brisvane::IInitializable>> list;
  for (const auto& [letter, priority, plan] : c.services) {
    std::shared_ptr<FakeService> s;
    const std::string name(1, letter);
    if (letter == 'A') {
      s = std::make_shared<Alpha>(journal, name, priority, plan);
    } else if (letter == 'B') {
      s = std::make_shared<Bravo>(journal, name, priority, plan);
    } else {
      s = std::make_shared<Charlie>(journal, name, priority, plan);
    }
    services.push_back(s);
    list.push_back(s);
  }
  list.push_back(list.front());  // a duplicate counts once

  auto probe = std::make_shared<Probe>();
  std::vector<InitializationStatus> results;
  auto connection1 = probe->OnInitialized.Add([&](InitializationStatus s) { results.push_back(s); });
  // A routine needs a behaviour to run on, so an empty one is put on an object of its own.
  struct Host : engine::Behaviour {};
  auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
  auto handle = host->StartRoutine(probe->Initialize(list, false, 1.f));

  // The loop stops with the routine, and after 300 ticks at the latest, so a report planned for a
  // frame beyond that end is not sent from here.
  for (int frame = 1; frame <= 300 && handle.IsRunning(); ++frame) {
    engine.Tick();
    for (auto& s : services) {
      // Matching by equality sends each planned report once. The counter starts at 1, so neither
      // 0, which has already reported, nor -1 is ever matched.
      if (s->plan().afterFrames == frame) s->Report(s->plan().status);
    }
  }
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(journal.started, c.startOrder);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], c.result);
  // Each hook must run exactly once, in this order, and with the same status as the event.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{std::string("before:") + ToString(c.result), std::string("after:") + ToString(c.result)}));
  EXPECT_EQ(probe->AvailableServices().size(), c.available);
  if (*c.logFragment) {
    EXPECT_TRUE(log.Contains(c.logFragment)) << c.logFragment;
  }

  // Reports after the end change no result.
  for (auto& s : services) s->Report(InitializationStatus::Success);
  EXPECT_EQ(results.size(), 1u);
}

const Plan ok{InitializationStatus::Success, 0};
const Plan okLater{InitializationStatus::Success, 5};
const Plan failed{InitializationStatus::Failed, 0};
const Plan warning{InitializationStatus::Warning, 2};
const Plan silent{InitializationStatus::Success, -1};
// Tick 200 lies beyond the one-second limit used in the table test, so the case with this plan
// expects Failed although the planned status is Success.
const Plan afterTimeout{InitializationStatus::Success, 200};

// Higher priority starts first and ties go by type name: C with 0, B with 5 and A with 0 start as
// B, A, C. One failed or silent service makes the result Failed. A warning only lowers the
// available count, so a warning next to a success gives Success with 1 available. The case name
// becomes the test name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, ServicesInitializerTest,
    ::testing::Values(
        Case{"PriorityThenName", {{'C', 0, ok}, {'B', 5, ok}, {'A', 0, ok}}, {"B", "A", "C"}, InitializationStatus::Success, 3, ""},
        Case{"FailureMakesFailed", {{'A', 0, ok}, {'B', 0, failed}}, {"A", "B"}, InitializationStatus::Failed, 1,
             "Service Bravo initialized with status Failed"},
        Case{"WarningIsNotAvailableButNotFailed", {{'A', 0, warning}, {'B', 0, ok}}, {"A", "B"}, InitializationStatus::Success, 1, ""},
        Case{"LateReportIsAwaited", {{'A', 1, okLater}, {'B', 0, ok}}, {"A", "B"}, InitializationStatus::Success, 2, ""},
        Case{"SilentServiceTimesOut", {{'A', 0, silent}, {'B', 0, ok}}, {"A", "B"}, InitializationStatus::Failed, 1,
             "Service Alpha initialized with status Failed: no report within 1.0 s"},
        Case{"ReportAfterTimeOutIsNotedOnly", {{'A', 0, afterTimeout}}, {"A"}, InitializationStatus::Failed, 0,
             "Service Alpha initialized with status Failed: no report within 1.0 s"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

class ServicesInitializerEmptyTest : public sdk_testing::SdkFixture {};

// With nothing to wait for, the routine ends inside StartRoutine, before any tick. The result is
// None, not Success, so a listener can tell an empty run apart, and the initialiser still counts
// as initialised.
TEST_F(ServicesInitializerEmptyTest, NoServicesReportsNoneAtOnce) {
  auto probe = std::make_shared<Probe>();
  std::vector<InitializationStatus> results;
  auto connection2 = probe->OnInitialized.Add([&](InitializationStatus s) { results.push_back(s); });
  struct Host : engine::Behaviour {};
  auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
  auto handle = host->StartRoutine(probe->Initialize({}, false, 1.f));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(results, std::vector<InitializationStatus>{InitializationStatus::None});
  EXPECT_TRUE(probe->IsInitialized());
}

TEST_F(ServicesInitializerEmptyTest, LateSuccessAfterTimeOutBecomesAvailable) {
  Journal journal;
  auto late = std::make_shared<Alpha>(journal, "A", 0, Plan{InitializationStatus::Success, -1});
  auto probe = std::make_shared<Probe>();
  struct Host : engine::Behaviour {};
  auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
  // The returned handle is dropped, and the routine still runs to its end on the host. The limit
  // is 0.5 s, so one simulated second is enough to pass it.
  host->StartRoutine(probe->Initialize({late}, false, 0.5f));
  engine.Simulate(1.0);
  ASSERT_TRUE(probe->IsInitialized());
  EXPECT_TRUE(probe->AvailableServices().empty());
  // The late success is logged and moves the service into the available list, which was empty a
  // moment before, so a caller that read the list earlier holds an outdated view.
  late->Report(InitializationStatus::Success);
  EXPECT_TRUE(log.Contains("Service Alpha reported Success after its time-out"));
  EXPECT_EQ(probe->AvailableServices().size(), 1u);
}

}  // namespace
