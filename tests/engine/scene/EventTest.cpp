/*
 * Handlers are added to events, invoked and removed, with counters or lists recording which ones
 * ran. A handler's life is tied either to the Connection returned by Add or to an owner passed to
 * it, and the tests end that life in different ways. The harder cases change, destroy or move the
 * event itself, some of them while an invoke is running. The rule they share is that a handler
 * runs only if it was present when the invoke began and is still there when its turn comes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using EventTest = testing_support::EngineFixture;

TEST_F(EventTest, AConnectionKeepsItsHandlerUntilItGoes) {
  Event<int> event;
  std::vector<int> seen;
  {
    Connection connection = event.Add([&](int v) { seen.push_back(v); });
    event.Invoke(1);
    // Moving passes on the duty to disconnect. The handler still hears 2, and it goes once, when
    // the block ends, so 3 is not heard.
    Connection moved = std::move(connection);
    event.Invoke(2);
  }
  event.Invoke(3);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_TRUE(event.Empty());

  Connection early = event.Add([&](int v) { seen.push_back(v * 10); });
  early.Disconnect();
  event.Invoke(4);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(EventTest, OwnerBoundHandlersNeedNoConnectionAndGoWithTheirOwner) {
  Event<> event;
  int objectCalls = 0, sharedCalls = 0;
  GameObject* owner = GameObject::Create("owner");
  auto shared = std::make_shared<int>(0);
  event.Add(owner, [&] { ++objectCalls; });
  // std::weak_ptr<const void> can watch a shared_ptr of any type without keeping it alive. The
  // returned id does not hold the handler either; it only allows an early Remove.
  const EventConnection id = event.Add(std::weak_ptr<const void>(shared), [&] { ++sharedCalls; });
  event.Invoke();
  Object::DestroyImmediate(owner);
  shared.reset();
  event.Invoke();
  EXPECT_EQ(objectCalls, 1);
  EXPECT_EQ(sharedCalls, 1);
  // Both owners died after the first invoke, so the second runs neither handler and leaves none in
  // the list.
  EXPECT_EQ(event.Count(), 0u);
  event.Remove(id);  // already gone: nothing
}

// What handlers do to the list while an invoke runs; each case lists who runs, in order.
struct ChangeCase {
  const char* name;
  std::vector<std::string> first;   // the first invoke
  std::vector<std::string> second;  // the next one
};

class EventChanges : public EventTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(EventChanges, DuringAnInvokeOnlyHandlersPresentAtItsStartAndStillThereRun) {
  const ChangeCase& c = GetParam();
  Event<> event;
  std::vector<std::string> ran;
  // Optional because the first handler refers to this connection before the second handler has
  // been added.
  std::optional<Connection> b;
  // Keeps the connections alive for the whole test; dropping one would remove its handler at once.
  std::vector<Connection> keep;
  const std::string name = c.name;
  keep.push_back(event.Add([&] {
    ran.push_back("a");
    // A handler added here waits for the next invoke. The second invoke adds another one, which
    // again does not run in that round, so "new" appears once and not twice.
    if (name == "add") keep.push_back(event.Add([&] { ran.push_back("new"); }));
    if (name == "remove later") b->Disconnect();
    // b and c are gone before their turn, so "a" is the only entry even in the running invoke.
    if (name == "clear") event.Clear();
  }));
  b = event.Add([&] {
    ran.push_back("b");
    // The handler removes itself while it is executing. It has already noted "b", so only the
    // second invoke lacks it.
    if (name == "remove itself") b->Disconnect();
  });
  keep.push_back(event.Add([&] { ran.push_back("c"); }));
  event.Invoke();
  EXPECT_EQ(ran, c.first);
  ran.clear();
  event.Invoke();
  EXPECT_EQ(ran, c.second);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EventChanges,
    ::testing::Values(ChangeCase{"none", {"a", "b", "c"}, {"a", "b", "c"}},
                      ChangeCase{"add", {"a", "b", "c"}, {"a", "b", "c", "new"}},
                      ChangeCase{"remove later", {"a", "c"}, {"a", "c"}},
                      ChangeCase{"remove itself", {"a", "b", "c"}, {"a", "c"}},
                      ChangeCase{"clear", {"a"}, {}}),
    [](const auto& info) {
      std::string n = info.param.name;
      // GoogleTest parameter names may hold only letters, digits and underscores, so "remove
      // later" becomes "remove_later".
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

// A handler may destroy the event it runs in (a button destroying its own object); a connection
// may outlive its event.
TEST_F(EventTest, AnEventDestroyedByItsOwnHandlerStopsSafely) {
  auto event = std::make_unique<Event<>>();
  int after = 0;
  // The reset destroys the event, and with it the list that is being walked. Invoke must notice
  // this and stop, so the second handler never runs.
  Connection first = event->Add([&] { event.reset(); });
  Connection second = event->Add([&] { ++after; });
  event->Invoke();
  EXPECT_EQ(event, nullptr);
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(first.Connected());
  // Disconnecting after the event has gone must do nothing; the connection cannot reach back into
  // the destroyed event.
  first.Disconnect();
}

// Invoking never copies the handlers: a thousand invokes copy none of them.
TEST_F(EventTest, InvokingCopiesNoHandler) {
  struct Counted {
    // Counters are held by pointer so that every copy reports to the same two integers.
    int* copies;
    int* calls;
    Counted(int* c, int* k) : copies(c), calls(k) {}
    Counted(const Counted& o) : copies(o.copies), calls(o.calls) { ++*copies; }
    // Moves are not counted and cannot throw, so storage that relocates the handler may move it
    // freely.
    Counted(Counted&&) noexcept = default;
    void operator()() const { ++*calls; }
  };
  Event<> event;
  int copies = 0, calls = 0;
  Connection connection = event.Add(Counted(&copies, &calls));
  // Adding may itself copy the handler, so this is the baseline and only later copies count as a
  // failure.
  const int afterAdding = copies;
  for (int i = 0; i < 1000; ++i) event.Invoke();
  EXPECT_EQ(calls, 1000);
  EXPECT_EQ(copies, afterAdding);
}

TEST_F(EventTest, AMovedEventTakesItsHandlersAndConnectionsAlong) {
  Event<> from;
  int calls = 0;
  Connection connection = from.Add([&] { ++calls; });
  Event<> to(std::move(from));
  // The moved-from event can still be invoked, but it has no handlers left. The single call comes
  // from the new event, and the old connection now disconnects from there.
  from.Invoke();
  to.Invoke();
  EXPECT_EQ(calls, 1);
  connection.Disconnect();
  to.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(from.Empty());
}

}  // namespace
