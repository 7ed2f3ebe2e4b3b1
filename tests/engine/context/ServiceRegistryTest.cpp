/*
 * Checks the order in which a registry takes its services down, what lookups answer meanwhile, and
 * that a type is registered only once. The test services append a line to one shared journal as
 * they are made, shut down or destroyed, so a single comparison of the lines pins the whole
 * sequence. The journal must be declared before the registry, because destructors still write to
 * it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/context/ServiceRegistry.h"
#include "support/LogCapture.h"

using engine::ServiceRegistry;

namespace {

// Services that write what happens to them into one journal, and look each other up while going.
struct Journal {
  std::vector<std::string> lines;
  // Must be set before a Prober or WithShutdown is torn down, since both dereference it; Service
  // never touches it.
  ServiceRegistry* registry = nullptr;
};

template <int N>
struct Service {
  explicit Service(Journal& j) : journal(j) {
    ++made;
    journal.lines.push_back("make " + std::to_string(N));
  }
  ~Service() { journal.lines.push_back("destroy " + std::to_string(N)); }
  Journal& journal;
  // Each N has its own counter. It outlives a test, so a test that checks it sets it to zero
  // first.
  inline static int made = 0;
};

// Looks up the services made before and after it while it goes, and tries to bring one back.
struct Prober {
  explicit Prober(Journal& j) : journal(j) {}
  // Runs midway through the teardown, when Service<3> is already gone and Service<1> still stands.
  // The refused Emplace must not run the constructor, which would add a second "make 3" line.
  ~Prober() {
    ServiceRegistry& r = *journal.registry;
    journal.lines.push_back(std::string("older found: ") + (r.Find<Service<1>>() ? "yes" : "no"));
    journal.lines.push_back(std::string("newer found: ") + (r.Find<Service<3>>() ? "yes" : "no"));
    journal.lines.push_back(std::string("remade: ") + (r.Emplace<Service<3>>(journal) ? "yes" : "no"));
  }
  Journal& journal;
};

// A service with a last step that runs while it can still be found.
struct WithShutdown {
  explicit WithShutdown(Journal& j) : journal(j) {}
  void Shutdown() {
    journal.lines.push_back(std::string("shutdown, finds itself: ") + (journal.registry->Find<WithShutdown>() ? "yes" : "no"));
  }
  Journal& journal;
};

TEST(ServiceRegistry, DestroysInReverseOrderAndALookupDuringShutdownAnswersNullWithoutRemaking) {
  testing_support::LogCapture log;
  Journal journal;
  Service<3>::made = 0;
  {
    ServiceRegistry registry;
    journal.registry = &registry;
    registry.Emplace<Service<1>>(journal);
    registry.Emplace<Prober>(journal);
    registry.Emplace<WithShutdown>(journal);
    registry.Emplace<Service<3>>(journal);
    EXPECT_EQ(registry.Count(), 4u);
    registry.ShutDown();
    EXPECT_EQ(registry.Find<Service<1>>(), nullptr) << "nothing is found once shut down";
  }
  // Prober and WithShutdown write nothing when made, so four services give only two "make" lines.
  // The registry's destructor, run after the explicit ShutDown, must add no line either.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{
                               "make 1", "make 3",
                               "destroy 3",
                               "shutdown, finds itself: yes",
                               "older found: yes", "newer found: no", "remade: no",
                               "destroy 1",
                           }));
  EXPECT_EQ(Service<3>::made, 1) << "never made again";
  EXPECT_TRUE(log.Contains("cannot be registered once shutdown has begun"));
}

TEST(ServiceRegistry, OneServicePerType) {
  testing_support::LogCapture log;
  Journal journal;
  ServiceRegistry registry;
  auto* first = registry.Emplace<Service<7>>(journal);
  EXPECT_EQ(registry.Emplace<Service<7>>(journal), nullptr);
  // Here the duplicate is already built when the registry receives it; it is refused too, and the
  // first one stays registered.
  EXPECT_EQ(registry.Add(std::make_unique<Service<7>>(journal)), nullptr);
  EXPECT_EQ(registry.Find<Service<7>>(), first);
  EXPECT_EQ(registry.Find<Service<8>>(), nullptr);
  EXPECT_TRUE(log.Contains("already registered"));
}

}  // namespace
