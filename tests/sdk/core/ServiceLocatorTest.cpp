/*
 * Pins down what callers may expect of the service locator: when each binding strategy creates an
 * object, how lookup by exact type differs from lookup by base type, what a repeated bind or
 * subscription does, and when installers run. Small counting types make creation and wiring
 * visible, and installers write their names into a shared recorder so that their order can be
 * compared. Refusals are checked through the captured log.
 */
#include <gtest/gtest.h>

#include "sdk/core/ServiceLocator.h"
#include "SdkFixture.h"

namespace {

using brisvane::ServiceLocator;

struct IShape {
  virtual ~IShape() = default;
  virtual int Sides() const = 0;
};
struct IColored {
  virtual ~IColored() = default;
};
// Counts its constructions in a static, which outlives a single test; the fixture sets it back to
// zero so that each test counts from the start.
struct Square : IShape {
  static inline int made = 0;
  Square() { ++made; }
  int Sides() const override { return 4; }
};
struct Triangle : IShape, IColored {
  int Sides() const override { return 3; }
};
// Notes how often and by which locator it was wired. Its 0 sides tell it apart from Square with 4
// and Triangle with 3.
struct Wired : IShape, brisvane::IResolvable {
  int resolved = 0;
  ServiceLocator* seen = nullptr;
  int Sides() const override { return 0; }
  void ResolveDependencies(ServiceLocator& l) override {
    ++resolved;
    seen = &l;
  }
};

class ServiceLocatorTest : public sdk_testing::SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    Square::made = 0;
  }
  // Separate from the SDK's own locator, so these bindings do not meet the ones the SDK makes.
  ServiceLocator locator;
};

// Four strategies side by side: a given instance comes back as it is, a method runs on each
// resolve, a singleton is made once, and a transient is made anew each time.
TEST_F(ServiceLocatorTest, StrategiesResolveAsDesigned) {
  auto instance = std::make_shared<Triangle>();
  locator.Bind<Triangle>().FromInstance(instance);
  int calls = 0;
  locator.Bind<IColored>().FromMethod([&] {
    ++calls;
    return std::make_shared<Triangle>();
  });
  locator.Bind<Square>().AsSingleton();
  locator.Bind<Wired>().AsTransient();

  EXPECT_EQ(locator.Resolve<Triangle>(), instance);
  EXPECT_EQ(locator.Resolve<Triangle>(), instance);

  // Both results live until the end of the full expression, so their addresses cannot match
  // through reuse of freed memory.
  EXPECT_NE(locator.Resolve<IColored>(), locator.Resolve<IColored>());
  EXPECT_EQ(calls, 2);

  EXPECT_EQ(Square::made, 0) << "a lazy singleton is made on first resolve";
  auto first = locator.Resolve<Square>();
  EXPECT_EQ(locator.Resolve<Square>(), first);
  EXPECT_EQ(Square::made, 1);

  auto a = locator.Resolve<Wired>();
  auto b = locator.Resolve<Wired>();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->resolved, 1);
  EXPECT_EQ(a->seen, &locator);

  // Three of the bound types derive from IShape, but Resolve looks for the exact bound type.
  // Searching by base is left to ResolveMany and ResolveInterface.
  EXPECT_EQ(locator.Resolve<IShape>(), nullptr) << "an unbound type resolves to nothing";
}

TEST_F(ServiceLocatorTest, EagerSingletonIsMadeWhenBoundAndGetsItsDependencies) {
  // Passing false turns laziness off: the object is built inside the bind call, so the count is 1
  // before anything is resolved.
  locator.Bind<IShape>().AsSingleton<Square>(false);
  EXPECT_EQ(Square::made, 1);
  locator.Bind<Wired>().AsSingleton<Wired>(false);
  EXPECT_EQ(locator.Resolve<Wired>()->resolved, 1);
  EXPECT_EQ(locator.Resolve<Wired>()->resolved, 1) << "dependencies are resolved once";
}

TEST_F(ServiceLocatorTest, ResolveManyFindsDerivedTypesInBindingOrder) {
  locator.Bind<Triangle>().FromInstance(std::make_shared<Triangle>());
  // A binding that is unrelated to shapes, and not even a class, must be left out: four bindings
  // give three shapes.
  locator.Bind<int>().FromInstance(std::make_shared<int>(7));
  locator.Bind<Square>().AsSingleton();
  locator.Bind<IShape>().AsSingleton<Wired>();

  auto shapes = locator.ResolveMany<IShape>();
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0]->Sides(), 3);
  EXPECT_EQ(shapes[1]->Sides(), 4);
  EXPECT_EQ(shapes[2]->Sides(), 0);
  // Triangle's IColored base sits at another address: the pointer must be adjusted.
  auto colored = locator.ResolveMany<IColored>();
  ASSERT_EQ(colored.size(), 1u);
  EXPECT_EQ(dynamic_cast<Triangle*>(colored[0].get()), locator.Resolve<Triangle>().get());
  // This takes the first match in binding order, the Triangle with 3 sides, although IShape itself
  // is bound to Wired, which has 0.
  EXPECT_EQ(locator.ResolveInterface<IShape>()->Sides(), 3);
  EXPECT_EQ(locator.ResolveInterface<double>(), nullptr);
}

// The refused bind returns a binding that tests false and ignores further calls. Square is
// therefore not made, even though an eager singleton was asked for, and the first instance stays.
TEST_F(ServiceLocatorTest, SecondBindIsRefusedAndSafeToChainOn) {
  auto first = std::make_shared<Triangle>();
  auto binding = locator.Bind<IShape>().FromInstance(first);
  EXPECT_TRUE(binding);
  auto again = locator.Bind<IShape>();
  EXPECT_FALSE(again);
  again.AsSingleton<Square>(false).FromInstance(std::make_shared<Triangle>());  // chained: nothing happens
  EXPECT_EQ(Square::made, 0);
  EXPECT_EQ(locator.Resolve<IShape>(), first);
  EXPECT_TRUE(log.Contains("Brisvane:W: IShape is already binded! Skipped."));
}

// A type has one bind subscriber at a time, and it runs for one bind only. A newer subscriber
// replaces the older one with a log line.
TEST_F(ServiceLocatorTest, UnBindAndBindSubscription) {
  std::vector<int> seen;
  locator.SubscribeToBind<IShape>([&](const brisvane::Binding<IShape>& b) { seen.push_back(b.info()->Resolve()->Sides()); });
  locator.SubscribeToBind<IShape>([&](const brisvane::Binding<IShape>& b) { seen.push_back(10 + b.info()->Resolve()->Sides()); });
  EXPECT_TRUE(log.Contains("Subscriber for type bind already added - overriding: IShape"));
  // Square has 4 sides, so the replacing subscriber records 10 + 4 = 14; the first one would have
  // recorded 4.
  locator.Bind<IShape>().AsSingleton<Square>();
  EXPECT_EQ(seen, std::vector<int>{14}) << "only the replacing subscriber runs";
  // The result says whether there was a binding to remove. Removing it also frees the type, so the
  // next bind is accepted.
  EXPECT_TRUE(locator.UnBind<IShape>());
  EXPECT_FALSE(locator.UnBind<IShape>());
  locator.Bind<IShape>().AsSingleton<Square>();
  EXPECT_EQ(seen.size(), 1u) << "a subscription is dropped after it ran";
  locator.SubscribeToBind<IColored>(nullptr);
  EXPECT_TRUE(log.Contains("Brisvane:W: Callback cannot be null."));
}

struct Recorder {
  std::vector<std::string> order;
};

// The tag makes each instantiation a type of its own, which is needed because the locator accepts
// one installer per type. The recorder is held by reference and must outlive the installers.
template <int Tag>
struct OrderedInstaller : brisvane::IServiceInstaller {
  OrderedInstaller(Recorder& r, brisvane::InstallerPriority p, std::string name) : recorder(r), priority(p), name(std::move(name)) {}
  brisvane::InstallerPriority Priority() const override { return priority; }
  void Install(ServiceLocator&) override { recorder.order.push_back(name); }
  Recorder& recorder;
  brisvane::InstallerPriority priority;
  std::string name;
};

// Installers are added out of order on purpose. The pass sorts them as ModulesInitializer, Module,
// AnalyticsService, Debug, and the two Module entries keep the order in which they were added.
TEST_F(ServiceLocatorTest, InstallersRunByPriorityWithStableTies) {
  using P = brisvane::InstallerPriority;
  Recorder r;
  locator.AddInstaller(std::make_shared<OrderedInstaller<1>>(r, P::Debug, "debug"));
  locator.AddInstaller(std::make_shared<OrderedInstaller<2>>(r, P::Module, "module-a"));
  locator.AddInstaller(std::make_shared<OrderedInstaller<3>>(r, P::AnalyticsService, "analytics"));
  locator.AddInstaller(std::make_shared<OrderedInstaller<4>>(r, P::Instant, "instant"));
  locator.AddInstaller(std::make_shared<OrderedInstaller<5>>(r, P::Module, "module-b"));
  locator.AddInstaller(std::make_shared<OrderedInstaller<6>>(r, P::ModulesInitializer, "modules"));
  EXPECT_EQ(r.order, std::vector<std::string>{"instant"}) << "an Instant installer installs on adding";
  locator.ProcessInstallers();
  EXPECT_EQ(r.order, (std::vector<std::string>{"instant", "modules", "module-a", "module-b", "analytics", "debug"}));
  locator.ProcessInstallers();
  EXPECT_EQ(r.order.size(), 6u) << "an installed record never installs again";

  // Tag 2 is already present, so this one is refused in spite of its new name: the type decides,
  // not the content.
  locator.AddInstaller(std::make_shared<OrderedInstaller<2>>(r, P::Module, "twin"));
  EXPECT_TRUE(log.Contains("Installer already added: OrderedInstaller<2>"));
  locator.AddInstaller(nullptr);
  EXPECT_TRUE(log.Contains("Brisvane:E: Installer cannot be null."));
  EXPECT_TRUE(locator.RemoveInstaller<OrderedInstaller<1>>());
  EXPECT_FALSE(locator.RemoveInstaller<OrderedInstaller<1>>());
}

// A pass works on the installers that were there when it began. "late" therefore waits for the
// second pass, while "late-instant" already shows up in the first because Instant installers run
// as they are added.
TEST_F(ServiceLocatorTest, InstallersAddedDuringAPassWaitForTheNext) {
  using P = brisvane::InstallerPriority;
  Recorder r;
  struct Adder : brisvane::IServiceInstaller {
    Recorder& r;
    explicit Adder(Recorder& rec) : r(rec) {}
    P Priority() const override { return P::Module; }
    void Install(ServiceLocator& l) override {
      r.order.push_back("adder");
      l.AddInstaller(std::make_shared<OrderedInstaller<7>>(r, P::Debug, "late"));
      l.AddInstaller(std::make_shared<OrderedInstaller<8>>(r, P::Instant, "late-instant"));
    }
  };
  locator.AddInstaller(std::make_shared<Adder>(r));
  locator.ProcessInstallers();
  EXPECT_EQ(r.order, (std::vector<std::string>{"adder", "late-instant"}));
  locator.ProcessInstallers();
  EXPECT_EQ(r.order.back(), "late");
}

}  // namespace
