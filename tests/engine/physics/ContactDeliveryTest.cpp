// Who hears of a contact and in what order: exits of a step before its enters and stays, every
// listener whatever its neighbours override, a world stepped from inside a callback, and bodies
// whose lone collider is or is not at their origin.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

class ContactDeliveryTest : public PhysicsTest {
 protected:
  // A static trigger at the origin and two kinematic arrows, each with a probe.
  BoxCollider* Arrow(const std::string& name, Vector3 position) {
    auto* arrow = Box(name, position, {0.2f, 0.2f, 0.2f});
    Body(arrow->gameObject(), true);
    Listen(arrow->gameObject());
    return arrow;
  }
  SphereCollider* Gate() {
    auto* gate = Sphere("gate", {0, 0, 0}, 1.f);
    gate->SetIsTrigger(true);
    return gate;
  }
};

TEST_F(ContactDeliveryTest, ExitsOfAStepComeBeforeItsEntersAndStays) {
  Listen(Gate()->gameObject());
  BoxCollider* a = Arrow("a", {0.5f, 0, 0});
  BoxCollider* b = Arrow("b", {5, 0, 0});
  engine.StepFrames(1);
  EXPECT_EQ(Take(), (Lines{"gate.TriggerEnter(a)", "a.TriggerEnter(gate)"}));

  a->transform()->SetPosition({-5, 0, 0});
  b->transform()->SetPosition({0.5f, 0, 0});
  engine.StepFrames(1);
  EXPECT_EQ(Take(), (Lines{"gate.TriggerExit(a)", "a.TriggerExit(gate)", "gate.TriggerEnter(b)", "b.TriggerEnter(gate)"}));
  engine.StepFrames(1);
  EXPECT_EQ(Take(), (Lines{"gate.TriggerStay(b)", "b.TriggerStay(gate)"}));
}

// Components that override some callbacks or none sit beside listeners; each hears what it
// overrides, every step, including one added while the contact lasts.
TEST_F(ContactDeliveryTest, EveryListenerHearsWhatItOverridesWhateverItsNeighboursDo) {
  struct EnterOnly : Component {
    int enters = 0;
    void OnTriggerEnter(Collider*) override { ++enters; }
  };
  struct StayCounter : Component {
    int stays = 0;
    void OnTriggerStay(Collider*) override { ++stays; }
  };
  struct Deaf : Component {};
  SphereCollider* gate = Gate();
  gate->gameObject()->AddComponent<Deaf>();
  auto* enterOnly = gate->gameObject()->AddComponent<EnterOnly>();
  BoxCollider* arrow = Arrow("arrow", {0.5f, 0, 0});
  arrow->gameObject()->AddComponent<Deaf>();
  engine.StepFrames(4);
  EXPECT_EQ(enterOnly->enters, 1);
  EXPECT_EQ(Take(), (Lines{"arrow.TriggerEnter(gate)", "arrow.TriggerStay(gate)", "arrow.TriggerStay(gate)",
                           "arrow.TriggerStay(gate)"}));

  auto* late = gate->gameObject()->AddComponent<StayCounter>();
  Listen(gate->gameObject());
  engine.StepFrames(2);
  EXPECT_EQ(late->stays, 2);
  EXPECT_EQ(TakeMatching("gate."), (Lines{"gate.TriggerStay(arrow)", "gate.TriggerStay(arrow)"}));

  arrow->transform()->SetPosition({5, 0, 0});
  engine.StepFrames(1);
  EXPECT_EQ(Take(), (Lines{"gate.TriggerExit(arrow)", "arrow.TriggerExit(gate)"}));
  EXPECT_EQ(enterOnly->enters, 1);
}

// A handler that steps the world: the step's remaining events go out first, then the inner
// step's, so nobody hears a stay before its enter.
TEST_F(ContactDeliveryTest, AStepInsideACallbackDeliversAfterTheCurrentEvents) {
  struct Stepper : Component {
    bool done = false;
    void OnTriggerEnter(Collider*) override {
      if (!std::exchange(done, true)) PhysicsWorld::Current()->Step(Time::fixedDeltaTime());
    }
  };
  SphereCollider* gate = Gate();
  Listen(gate->gameObject());
  gate->gameObject()->AddComponent<Stepper>();
  Arrow("arrow", {0.5f, 0, 0});
  engine.StepFrames(1);
  EXPECT_EQ(Take(), (Lines{"gate.TriggerEnter(arrow)", "arrow.TriggerEnter(gate)", "gate.TriggerStay(arrow)",
                           "arrow.TriggerStay(gate)"}));
  engine.StepFrames(1);
  EXPECT_EQ(Take(), (Lines{"gate.TriggerStay(arrow)", "arrow.TriggerStay(gate)"}));
}

// A falling ball whose one collider sits at the body's origin, off it by its centre, or on a
// child object: it rests where its collider meets the ground, and contacts name that collider.
struct LoneColliderCase {
  const char* name;
  Vector3 center;       // the collider's centre
  Vector3 childOffset;  // the collider's own object below the body (zero: the body's object)
  float restingY;       // the body's height at rest
};

class LoneColliderTest : public PhysicsTest, public ::testing::WithParamInterface<LoneColliderCase> {};

TEST_P(LoneColliderTest, RestsOnTheGroundWhereItsColliderIs) {
  const LoneColliderCase& c = GetParam();
  Box("ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* ball = Make("ball", {0, 2, 0});
  GameObject* holder = ball;
  if (!(c.childOffset == Vector3::zero())) {
    holder = GameObject::Create("part", ball->transform());
    holder->transform()->SetLocalPosition(c.childOffset);
  }
  auto* sphere = holder->AddComponent<SphereCollider>();
  sphere->SetRadius(0.5f);
  sphere->SetCenter(c.center);
  Body(ball, false, true);
  Listen(ball);
  engine.StepFrames(150);
  EXPECT_NEAR(ball->transform()->position().y, c.restingY, 0.03f);
  EXPECT_FALSE(TakeMatching("ball.CollisionStay(ground)").empty());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
  EXPECT_EQ(hit.collider(), sphere);
  EXPECT_NEAR(hit.point.y, 1.f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LoneColliderTest,
                         ::testing::Values(LoneColliderCase{"AtTheOrigin", {0, 0, 0}, {0, 0, 0}, 0.5f},
                                           LoneColliderCase{"OffByItsCentre", {0, 1, 0}, {0, 0, 0}, -0.5f},
                                           LoneColliderCase{"OnAChild", {0, 0, 0}, {0, -1, 0}, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lone collider of a kinematic body is moved off the body's origin (and back): the body's
// shape follows it, for triggers and for queries.
TEST_F(ContactDeliveryTest, ALoneColliderMovedOffItsBodyIsFoundWhereItIs) {
  Listen(Gate()->gameObject());
  GameObject* body = Make("carrier", {5, 0, 0});
  Body(body, true);
  GameObject* part = GameObject::Create("part", body->transform());
  auto* box = part->AddComponent<BoxCollider>();
  box->SetSize({0.2f, 0.2f, 0.2f});
  engine.StepFrames(1);
  EXPECT_TRUE(Take().empty());

  part->transform()->SetLocalPosition({-5, 0, 0});
  engine.StepFrames(1);
  EXPECT_EQ(Take(), (Lines{"gate.TriggerEnter(part)"}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 100.f, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider(), box);

  part->transform()->SetLocalPosition({0, 0, 0});
  engine.StepFrames(1);
  EXPECT_EQ(Take(), (Lines{"gate.TriggerExit(part)"}));
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 100.f, Physics::DefaultRaycastLayers,
                                QueryTriggerInteraction::Ignore));
  ASSERT_TRUE(Physics::Raycast({5, 10, 0}, Vector3::down(), hit, 100.f, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider(), box);
}

}  // namespace
}  // namespace physics_test
