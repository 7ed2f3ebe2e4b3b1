/*
 * Covers components that move bodies, choose or recentre objects, and relay contacts. The mover
 * tests set up a kinematic body while its object is inactive, activate it, then compare position
 * or yaw at chosen times. The activator and realignment tests build small hierarchies and inspect
 * the result directly. The contact tests call the trigger and collision handlers by hand, without
 * running physics, and the relay handlers append to a shared event list whose contents and order
 * are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/mechanics/CollisionListener.h"
#include "core/mechanics/LinearObstacle.h"
#include "core/mechanics/OnArriveConfettiTrigger.h"
#include "core/mechanics/RandomActivator.h"
#include "core/mechanics/RealignCenterAccordingToChildren.h"
#include "core/mechanics/RotatingObject.h"
#include "core/mechanics/TriggerListener.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace quiver;

namespace {

class MoversTest : public ::testing::Test {
 protected:
  std::vector<std::string> events;  // written by relay handlers: declared before the engine
  Engine engine;

  // A kinematic body on an inactive object, so the mover's fields are set before it starts.
  Rigidbody* MakeBody(GameObject*& go) {
    // The object goes back through the reference parameter and the body through the return value.
    // The caller activates the object once the mover is configured.
    go = GameObject::Create("mover");
    go->SetActive(false);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    return body;
  }
  // Maps yaw from 0..360 to a signed angle, so a counter-clockwise turn that reads 318 is compared
  // as -42.
  float SignedYaw(GameObject* go) {
    const float y = go->transform()->eulerAngles().y;
    return y > 180.f ? y - 360.f : y;
  }
};

TEST_F(MoversTest, LinearObstacleShuttlesAlongItsOffset) {
  GameObject* go = nullptr;
  Rigidbody* body = MakeBody(go);
  auto* mover = go->AddComponent<LinearObstacle>();
  mover->rigidbodyToMove = Ref<Rigidbody>(body);
  mover->offsetPointFromObject = Vector3(0, 0, 4);
  go->SetActive(true);

  engine.Simulate(2.5);
  // One way takes 5 s for 4 units, so half the time gives half the distance, 2. The later checks
  // fall at 5, 10 and 15 s, when the body is at an end.
  EXPECT_NEAR(go->transform()->position().z, 2.f, 0.1f);
  engine.Simulate(2.5);
  EXPECT_NEAR(go->transform()->position().z, 4.f, 0.05f);
  engine.Simulate(5.0);
  EXPECT_NEAR(go->transform()->position().z, 0.f, 0.05f);
  engine.Simulate(5.0);
  EXPECT_NEAR(go->transform()->position().z, 4.f, 0.05f);

  // Many tours later the ends are still the first position and that + offset: a tour starting
  // from where the body reads in the step its last tour ends would creep one step short each time.
  engine.Simulate(40.0);
  float lowest = 100.f, highest = -100.f;
  // A round trip takes 10 s, so an 11 s window passes both ends wherever in the trip it begins.
  for (double end = Time::timeAsDouble() + 11.0; Time::timeAsDouble() < end;) {
    engine.Tick();
    lowest = std::min(lowest, go->transform()->position().z);
    highest = std::max(highest, go->transform()->position().z);
  }
  // The tolerance is tight on purpose. At an average of 0.8 units a second, one 60th of a second
  // covers about 0.013 units, so a single frame's worth of creep would fail.
  EXPECT_NEAR(lowest, 0.f, 1e-3f);
  EXPECT_NEAR(highest, 4.f, 1e-3f);
}

TEST_F(MoversTest, RotatingObjectWithRewindSwingsAndComesBack) {
  GameObject* go = nullptr;
  Rigidbody* body = MakeBody(go);
  auto* turner = go->AddComponent<RotatingObject>();
  turner->rigidbodyToRotate = Ref<Rigidbody>(body);
  turner->axisToRotateAround = Vector3(0, 1, 0);
  turner->shouldRewindEachTour = true;
  go->SetActive(true);

  engine.Simulate(0.9);
  EXPECT_NEAR(SignedYaw(go), 0.f, 0.01f);  // the first tour waits startDelay (1 s)
  engine.Simulate(3.6);                    // 3.5 s into the 5 s turn
  // With 3.5 s of the 5 s turn done, the yaw is -60 * 3.5 / 5 = -42.
  EXPECT_NEAR(SignedYaw(go), -42.f, 1.5f);  // counter-clockwise first
  engine.Simulate(1.6);
  EXPECT_NEAR(SignedYaw(go), -60.f, 0.1f);
  engine.Simulate(0.5);  // 0.4 s real time, then 0.2 s delay: not moving yet
  EXPECT_NEAR(SignedYaw(go), -60.f, 0.1f);
  // The return turn starts about 6.6 s after activation and takes 5 s, so it is over at 11.6 s,
  // shortly before this check at 11.9 s.
  engine.Simulate(5.3);
  EXPECT_NEAR(SignedYaw(go), 0.f, 0.1f);  // and back
}

TEST_F(MoversTest, RotatingObjectWithoutRewindTurnsHalfATurnPerTour) {
  GameObject* go = nullptr;
  Rigidbody* body = MakeBody(go);
  auto* turner = go->AddComponent<RotatingObject>();
  turner->rigidbodyToRotate = Ref<Rigidbody>(body);
  turner->axisToRotateAround = Vector3(0, 1, 0);
  turner->useEndLocalEuler = true;  // cleared: only rewinding objects use it
  turner->startDelay = 0.f;
  turner->rotateDelayEachTour = 0.f;
  turner->endDelayEachTour = 0.f;
  turner->rotateDurationEachTour = 1.f;
  turner->startRotateCounterClockwise = false;
  go->SetActive(true);
  // The start code runs in this first tick, and that is where useEndLocalEuler is cleared and the
  // base angles are worked out.
  engine.Tick();  // starts
  EXPECT_FALSE(turner->useEndLocalEuler);
  EXPECT_NEAR(turner->BaseAngles().y, 180.f, 0.01f);
  engine.Simulate(0.5);
  EXPECT_NEAR(SignedYaw(go), 90.f, 5.f);
  engine.Simulate(0.5);
  // Near half a turn the sign is unstable: 179 reads as 179 but 181 reads as -179. The absolute
  // value accepts both.
  EXPECT_NEAR(std::fabs(SignedYaw(go)), 180.f, 5.f);  // half a turn per tour
  // After 1.5 tours the yaw is 270, which SignedYaw gives as -90, between the two bounds below. A
  // turn back would give +90.
  engine.Simulate(0.5);
  // The same way round again: past 180 toward 270, not back toward 90.
  EXPECT_LT(SignedYaw(go), -45.f);
  EXPECT_GT(SignedYaw(go), -150.f);
}

TEST_F(MoversTest, RandomActivatorShowsItsOnlyPresentEntry) {
  // The pick is random, so one lucky run would prove little. If destroyed entries could be picked,
  // the present one would come up ten times running with a chance of (1/3)^10, about 0.00002.
  for (int run = 0; run < 10; ++run) {
    GameObject* gone = GameObject::Create("gone");
    Ref<GameObject> goneRef(gone);
    // The reference is taken before the object is destroyed, so the list holds entries that once
    // pointed at something, not merely empty ones.
    Object::DestroyImmediate(gone);
    GameObject* present = GameObject::Create("present");
    present->SetActive(false);
    GameObject* holder = GameObject::Create("alternatives");
    holder->SetActive(false);
    auto* activator = holder->AddComponent<RandomActivator>();
    activator->randomizedChildObjects = {goneRef, Ref<GameObject>(present), goneRef};
    holder->SetActive(true);
    EXPECT_TRUE(present->activeSelf());
  }
}

TEST_F(MoversTest, RandomActivatorShowsExactlyOne) {
  // A fixed seed makes the pick repeatable from run to run.
  Random::InitState(5);
  GameObject* holder = GameObject::Create("alternatives");
  holder->SetActive(false);
  auto* activator = holder->AddComponent<RandomActivator>();
  std::vector<GameObject*> options;
  for (int i = 0; i < 3; ++i) {
    options.push_back(GameObject::Create("option", holder->transform()));
    activator->randomizedChildObjects.push_back(Ref<GameObject>(options.back()));
  }
  holder->SetActive(true);
  int shown = 0;
  // The options start out active, so a count of one means the others were switched off. activeSelf
  // looks at the object's own flag, independent of its parent.
  for (auto* o : options) shown += o->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);

  auto* empty = GameObject::Create("empty")->AddComponent<RandomActivator>();  // nothing to pick: no crash
  EXPECT_TRUE(empty->randomizedChildObjects.empty());
}

TEST_F(MoversTest, RealignMovesToTheMeanAndFlattensTheHierarchy) {
  GameObject* root = GameObject::Create("root");
  auto* realign = root->AddComponent<RealignCenterAccordingToChildren>();
  GameObject* child = GameObject::Create("child", root->transform());
  child->transform()->SetPosition(Vector3(2, 0, 0));
  GameObject* grandchild = GameObject::Create("grandchild", child->transform());
  grandchild->transform()->SetPosition(Vector3(4, 0, 0));
  GameObject* hidden = GameObject::Create("hidden", root->transform());
  hidden->transform()->SetPosition(Vector3(100, 0, 0));
  // Inactive objects stay out of the mean. Counting this one would give (2 + 4 + 100) / 3, about
  // 35.3, instead of (2 + 4) / 2 = 3.
  hidden->SetActive(false);

  realign->Realign();
  EXPECT_EQ(root->transform()->position(), Vector3(3, 0, 0));
  EXPECT_EQ(grandchild->transform()->parent(), root->transform());
  // Moving the root would drag its children along, so their world positions have to be preserved
  // across both the move and the reparenting.
  EXPECT_EQ(child->transform()->position(), Vector3(2, 0, 0));
  EXPECT_EQ(grandchild->transform()->position(), Vector3(4, 0, 0));

  // With no children there is nothing to average, and the object must stay where it is.
  GameObject* lonely = GameObject::Create("lonely");
  lonely->transform()->SetPosition(Vector3(1, 1, 1));
  lonely->AddComponent<RealignCenterAccordingToChildren>()->Realign();
  EXPECT_EQ(lonely->transform()->position(), Vector3(1, 1, 1));
}

struct FilterCase {
  int layer;
  std::string objectTag;
  std::string targetTag;
  bool relayed;
};

class ContactRelay : public MoversTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ContactRelay, FiltersByLayerThenTag) {
  const FilterCase c = GetParam();
  GameObject* other = GameObject::Create("other");
  other->SetLayer(c.layer);
  other->SetTag(c.objectTag);
  auto* otherCollider = other->AddComponent<BoxCollider>();

  GameObject* self = GameObject::Create("listener");
  auto* triggers = self->AddComponent<TriggerListener>();
  // The mask has one bit per layer. Layer 8 matches bit 8; layer 3 gives 8 & 256 = 0 and is
  // rejected.
  triggers->SetLayerMask(1 << 8);
  triggers->SetTag(c.targetTag);
  auto connection1 = triggers->onOverlapEnter.Add([&] { events.push_back("enter"); });
  auto connection2 = triggers->onOverlapEnterWithCol.Add([&](Collider* col) { events.push_back(col == otherCollider ? "enter col" : "?"); });
  auto connection3 = triggers->onOverlapStay.Add([&] { events.push_back("stay"); });
  auto connection4 = triggers->onOverlapExitWithCol.Add([&](Collider*) { events.push_back("exit col"); });
  auto* collisions = self->AddComponent<CollisionListener>();
  collisions->SetLayerMask(1 << 8);
  collisions->SetTag(c.targetTag);
  auto connection5 = collisions->onContactEnter.Add([&] { events.push_back("contact"); });
  auto connection6 = collisions->onContactExitWithCol.Add([&](const Collision&) { events.push_back("contact exit"); });

  triggers->OnTriggerEnter(otherCollider);
  triggers->OnTriggerStay(otherCollider);
  triggers->OnTriggerExit(otherCollider);
  Collision collision;
  collision.collider = otherCollider;
  collision.gameObject = other;
  collisions->OnCollisionEnter(collision);
  collisions->OnCollisionExit(collision);

  // An accepted contact reports the plain event before the one carrying the collider. A rejected
  // one must leave the list empty for both listeners.
  if (c.relayed)
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "enter col", "stay", "exit col", "contact", "contact exit"}));
  else
    EXPECT_TRUE(events.empty());
}

// Both filters must pass. The last case has the right tag but the wrong layer, so a matching tag
// does not make up for the layer.
INSTANTIATE_TEST_SUITE_P(Cases, ContactRelay,
                         ::testing::Values(FilterCase{8, "Player", "", true},          // no tag asked
                                           FilterCase{8, "Player", "   ", true},       // blanks: no tag
                                           FilterCase{8, "Player", "Player", true},
                                           FilterCase{8, "Enemy", "Player", false},    // wrong tag
                                           FilterCase{3, "Player", "", false},         // layer outside
                                           FilterCase{3, "Player", "Player", false}));

TEST_F(MoversTest, ContactWithADestroyedObjectIsIgnored) {
  auto* collisions = GameObject::Create("listener")->AddComponent<CollisionListener>();
  // Every layer is accepted and no tag is set, so the missing object is what stops the relay.
  collisions->SetLayerMask(~0);
  auto connection7 = collisions->onContactExit.Add([&] { events.push_back("exit"); });
  Collision gone;  // an exit whose other side was destroyed: everything null
  collisions->OnCollisionExit(gone);
  EXPECT_TRUE(events.empty());
}

TEST_F(MoversTest, ConfettiTriggerFiresOnceForItsLayers) {
  GameObject* confetti = GameObject::Create("confetti");
  confetti->SetActive(false);
  auto* trigger = GameObject::Create("finish")->AddComponent<OnArriveConfettiTrigger>();
  trigger->targetLayerMask = 1 << 9;
  trigger->objectToActivate = Ref<GameObject>(confetti);

  GameObject* stranger = GameObject::Create("stranger");
  stranger->SetLayer(2);
  trigger->OnTriggerEnter(stranger->AddComponent<BoxCollider>());
  // A rejected contact must not use up the single activation, or the player arriving later would
  // get nothing.
  EXPECT_FALSE(trigger->didActivate);
  EXPECT_FALSE(confetti->activeSelf());

  GameObject* player = GameObject::Create("player");
  player->SetLayer(9);
  auto* playerCollider = player->AddComponent<BoxCollider>();
  trigger->OnTriggerEnter(playerCollider);
  EXPECT_TRUE(trigger->didActivate);
  EXPECT_TRUE(confetti->activeSelf());
  // Switched off by hand so that a second activation would be visible.
  confetti->SetActive(false);
  trigger->OnTriggerEnter(playerCollider);
  EXPECT_FALSE(confetti->activeSelf());  // once only
}

}  // namespace
