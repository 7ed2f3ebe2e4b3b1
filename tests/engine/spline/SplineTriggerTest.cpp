#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SplineTestUtil.h"

using namespace engine;
using namespace spline_test;

namespace {

class SplineTriggerTest : public SplineFixture {};

struct PassCase {
  const char* name;
  SplineTrigger::Type type;
  int forwardPasses;   // fires while going out
  int backwardPasses;  // fires while coming back
};

class TriggerPasses : public SplineFixture, public ::testing::WithParamInterface<PassCase> {};

// Onto the trigger, to the end and back, then a whole round trip more: each pass in the
// trigger's direction fires once, and resting exactly on it and moving on is no second pass.
TEST_P(TriggerPasses, FireOncePerPassInTheirDirection) {
  SplineComputer* s = MakeLine(10.f);
  int fired = 0;
  SplineUser* by = nullptr;
  s->AddTrigger(0, 0.5, GetParam().type, "middle").onCross.Add(s, [&](SplineUser* user) {
    ++fired;
    by = user;
  });
  SplineFollower* f = MakeFollower(s, 6.f);
  f->wrapMode = SplineFollower::Wrap::PingPong;
  f->Move(5.f);
  ASSERT_EQ(f->result().percent, 0.5) << "landed exactly on the trigger";
  EXPECT_EQ(fired, GetParam().forwardPasses);
  engine.StepFrames(105);  // on to the end and back to about 4.5
  EXPECT_EQ(fired, GetParam().forwardPasses + GetParam().backwardPasses);
  engine.StepFrames(200);  // one more round trip: 0, 10, back to about 4.5
  EXPECT_EQ(fired, 2 * (GetParam().forwardPasses + GetParam().backwardPasses));
  if (fired > 0) {
    EXPECT_EQ(by, f);
  }
}

INSTANTIATE_TEST_SUITE_P(Types, TriggerPasses,
                         ::testing::Values(PassCase{"Forward", SplineTrigger::Type::Forward, 1, 0},
                                           PassCase{"Backward", SplineTrigger::Type::Backward, 0, 1},
                                           PassCase{"Double", SplineTrigger::Type::Double, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplineTriggerTest, OneMoveFiresEveryPassedTriggerInTheOrderPassed) {
  SplineComputer* s = MakeLine(10.f);
  std::vector<std::string> order;
  for (double p : {0.7, 0.2, 0.45}) {
    const std::string name = std::to_string(static_cast<int>(p * 100));
    s->AddTrigger(p < 0.5 ? 0 : 1, p, SplineTrigger::Type::Double, name).onCross.Add(s, [&order, name](SplineUser*) {
      order.push_back(name);
    });
  }
  SplineFollower* f = MakeFollower(s, 0.f);
  f->Move(9.f);
  EXPECT_EQ(order, (std::vector<std::string>{"20", "45", "70"}));
  order.clear();
  f->SetDirection(Spline::Direction::Backward);
  f->Move(9.f);
  EXPECT_EQ(order, (std::vector<std::string>{"70", "45", "20"}));

  order.clear();
  s->triggerGroups[1].enabled = false;
  f->SetPercent(0.9, true);  // a jump with checkTriggers fires what it passes
  EXPECT_EQ(order, (std::vector<std::string>{"20", "45"}));
  order.clear();
  f->Restart(0.0);  // a restart fires nothing
  EXPECT_TRUE(order.empty());
}

TEST_F(SplineTriggerTest, WorkOnceFiresUntilResetAndHandlersMayReshapeTheGroups) {
  SplineComputer* s = MakeLine(10.f);
  int fired = 0;
  SplineTrigger& once = s->AddTrigger(0, 0.3, SplineTrigger::Type::Forward);
  once.workOnce = true;
  auto connection1 = once.onCross.Add([&](SplineUser*) {
    ++fired;
    s->triggerGroups.clear();  // handlers may change the groups mid-check
    s->AddTrigger(0, 0.31, SplineTrigger::Type::Forward).workOnce = true;
  });
  s->AddTrigger(0, 0.6, SplineTrigger::Type::Forward).onCross.Add(s, [&](SplineUser*) { fired += 100; });
  SplineFollower* f = MakeFollower(s, 0.f);
  f->Move(8.f);
  EXPECT_EQ(fired, 1) << "the later trigger was removed by the handler before it was reached";
  ASSERT_EQ(s->triggerGroups[0].triggers.size(), 1u);

  SplineComputer* t = MakeLine(10.f, "t");
  SplineTrigger& single = t->AddTrigger(0, 0.5, SplineTrigger::Type::Double);
  single.workOnce = true;
  int count = 0;
  auto connection2 = single.onCross.Add([&](SplineUser*) { ++count; });
  SplineFollower* g = MakeFollower(t, 0.f);
  g->Move(8.f);
  g->Move(-8.f);
  EXPECT_EQ(count, 1);
  t->ResetTriggers();
  g->Move(8.f);
  EXPECT_EQ(count, 2);
}

}  // namespace
