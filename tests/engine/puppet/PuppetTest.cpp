/*
 * Drives a physics puppet whose muscle bodies follow the pose of an animated character, on an
 * engine with a virtual clock so that simulated seconds pass without real waiting. The fixture
 * builds ground, character and puppet from a small rig and runs one tick. Tests then move the
 * character, strike or cut muscles or change the puppet's state, and let the engine step before
 * they look, since bodies move only during steps. Results are read as the distance between a
 * muscle and its target, as states, or as a journal filled by event handlers. A last test parses a
 * faulty rig without any engine.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/PuppetBalance.h"
#include "engine/puppet/WalkToTargetController.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Hips, spine, head and two legs of two parts each; the feet reach the ground at y 0.
constexpr const char* kRig = R"({ "bones": [
  { "name": "hips", "position": [0, 0.95, 0], "muscle": { "group": "Hips", "shape": "box", "size": [0.3, 0.15, 0.2], "mass": 10 } },
  { "name": "spine", "parent": "hips", "position": [0, 0.1, 0],
    "muscle": { "group": "Spine", "radius": 0.12, "height": 0.4, "center": [0, 0.2, 0], "mass": 12 } },
  { "name": "head", "parent": "spine", "position": [0, 0.45, 0], "muscle": { "group": "Head", "shape": "box", "size": [0.2, 0.22, 0.2], "center": [0, 0.11, 0], "mass": 4 } },
  { "name": "thigh_l", "parent": "hips", "position": [-0.1, -0.1, 0],
    "muscle": { "group": "Leg", "radius": 0.07, "height": 0.42, "center": [0, -0.22, 0], "mass": 6 } },
  { "name": "shin_l", "parent": "thigh_l", "position": [0, -0.45, 0],
    "muscle": { "group": "Leg", "radius": 0.06, "height": 0.4, "center": [0, -0.2, 0], "mass": 4 } },
  { "name": "thigh_r", "parent": "hips", "position": [0.1, -0.1, 0],
    "muscle": { "group": "Leg", "radius": 0.07, "height": 0.42, "center": [0, -0.22, 0], "mass": 6 } },
  { "name": "shin_r", "parent": "thigh_r", "position": [0, -0.45, 0],
    "muscle": { "group": "Leg", "radius": 0.06, "height": 0.4, "center": [0, -0.2, 0], "mass": 4 } } ] })";

// Holds raw pointers to scene objects that nothing here deletes. They are set in SetUp, after the
// engine member has been constructed.
class PuppetTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // written by handlers: declared before the engine
  // One tick is 0.02 simulated seconds, so Simulate(2.0) covers about 100 ticks.
  Engine engine{std::make_unique<VirtualClock>(0.02)};
  std::shared_ptr<PuppetRig> rig = PuppetRig::FromJson("test_rig", nlohmann::json::parse(kRig));
  GameObject* character = nullptr;
  Rigidbody* body = nullptr;
  Animator* animator = nullptr;
  Puppet* puppet = nullptr;
  PuppetBalance* balance = nullptr;

  void SetUp() override {
    auto* ground = GameObject::Create("ground")->AddComponent<BoxCollider>();
    ground->SetSize(Vector3(40.f, 1.f, 40.f));
    // The box is 1 high and centred at -0.5, which puts its top at y 0, where the rig's feet end.
    ground->transform()->SetPosition(Vector3(0.f, -0.5f, 0.f));
    GameObject* enemy = GameObject::Create("enemy");
    character = GameObject::Create("character", enemy->transform());
    body = character->AddComponent<Rigidbody>();
    // A kinematic character stays where a test puts it, giving the puppet a steady target.
    body->SetIsKinematic(true);
    animator = character->AddComponent<Animator>();
    // A sibling of the character, not its child: moving the character does not carry the puppet
    // along, so its bodies have to follow by themselves.
    GameObject* puppetObject = GameObject::Create("puppet", enemy->transform());
    puppet = Puppet::Build(*puppetObject, *rig, animator, 0);
    balance = puppetObject->AddComponent<PuppetBalance>(puppet);
    // Lets the new components run once before a test body looks at them.
    engine.Tick();
  }

  float DistanceFromTarget(const std::string& muscle) {
    // The index serves both the muscle list and TargetPose. It is not checked, so the name must be
    // one from kRig.
    const int i = puppet->FindMuscle(muscle);
    return Vector3::Distance(puppet->muscles[static_cast<size_t>(i)].rigidbody->position(), puppet->TargetPose(i).position);
  }
  Vector3 Position(const std::string& muscle) {
    return puppet->muscles[static_cast<size_t>(puppet->FindMuscle(muscle))].rigidbody->position();
  }
};

TEST_F(PuppetTest, BuildsAMusclePerBoneWithParentsAndGroups) {
  ASSERT_EQ(puppet->muscles.size(), 7u);
  const Muscle& shin = puppet->muscles[static_cast<size_t>(puppet->FindMuscle("shin_l"))];
  // The parent is stored as an index into the same list, not as a pointer.
  EXPECT_EQ(puppet->muscles[static_cast<size_t>(shin.parent)].name, "thigh_l");
  EXPECT_EQ(shin.group, MuscleGroup::Leg);
  EXPECT_TRUE(shin.joint);
  EXPECT_FALSE(puppet->muscles[0].joint) << "the root muscle has no joint";
  // Thigh and shin on both sides.
  EXPECT_EQ(puppet->MusclesOfGroup(MuscleGroup::Leg).size(), 4u);
  // Finds the broadcaster from a collider, the way a contact would; it must lead back to the right
  // muscle and puppet.
  MuscleCollisionBroadcaster* b = MuscleCollisionBroadcaster::Find(shin.collider.get());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->muscleIndex, shin.index);
  EXPECT_EQ(b->puppet.get(), puppet);
}

TEST_F(PuppetTest, StandsOnItsTargetPose) {
  engine.Simulate(2.0);
  // Checks both ends and the root, because an error in the joints would add up towards the head
  // and the shins.
  for (const char* m : {"hips", "head", "shin_l"}) EXPECT_LT(DistanceFromTarget(m), 0.05f) << m;
  EXPECT_EQ(balance->state(), PuppetBalance::State::Puppet);
}

TEST_F(PuppetTest, FollowsItsTargetWalkingTowardsAPoint) {
  // The controller moves the character through physics here, so the body may no longer be
  // kinematic.
  body->SetIsKinematic(false);
  // The character has no collider and would fall through the ground.
  body->SetUseGravity(false);
  body->SetFreezeRotation(true);
  auto* walk = character->AddComponent<WalkToTargetController>();
  walk->body = Ref<Rigidbody>(body);
  walk->moveSpeed = 1.f;
  StraightLineNavigator nav;
  const Vector3 goal(0.f, 0.f, 3.f);
  // 200 frames are 4 seconds; at speed 1 the 3 units take about 3, which leaves time to stop and
  // settle.
  for (int frame = 0; frame < 200; ++frame) {
    const Vector3 step = nav.Step(body->position(), goal);
    // Walking ends within 0.2 of the goal, which is why the final position is allowed to be off by
    // 0.25.
    walk->input.move = Vector3::Distance(body->position(), goal) > 0.2f ? step : Vector3::zero();
    engine.Tick();
  }
  EXPECT_NEAR(body->position().z, 3.f, 0.25f);
  EXPECT_NEAR(Position("hips").z, body->position().z, 0.15f) << "the body came along";
  EXPECT_LT(DistanceFromTarget("head"), 0.15f);
}

TEST_F(PuppetTest, KinematicModePlacesBodiesOnTheTargets) {
  puppet->SetMode(PuppetMode::Kinematic);
  character->transform()->SetPosition(Vector3(1.f, 0.f, 0.f));
  engine.StepFrames(3);
  EXPECT_TRUE(puppet->muscles[0].rigidbody->isKinematic());
  // Much tighter than the 0.05 used for a standing puppet: here the bodies are placed on the
  // targets, not pulled there by forces.
  EXPECT_LT(DistanceFromTarget("hips"), 1e-3f);
  puppet->SetMode(PuppetMode::Active);
  // Going back to Active must hand the bodies back to the physics.
  EXPECT_FALSE(puppet->muscles[0].rigidbody->isKinematic());
}

TEST_F(PuppetTest, AHardHitLosesBalanceAndItGetsUpAgain) {
  auto connection1 = balance->onLoseBalance.Add([this] { journal.push_back("lose"); });
  auto connection2 = balance->onGetUp.Add([this] { journal.push_back("getup"); });
  auto connection3 = balance->onRegainBalance.Add([this] { journal.push_back("regain"); });
  // Lets the puppet settle first, so that the loss of balance comes from the hit and not from the
  // start.
  engine.Simulate(0.5);
  const int hips = puppet->FindMuscle("hips");
  MuscleCollisionBroadcaster::Find(puppet->muscles[static_cast<size_t>(hips)].rigidbody.get())
      ->Hit(5.f, Vector3(0.f, 0.f, 4000.f), Position("spine"));
  engine.Simulate(0.3);
  // After 0.3 seconds it has fallen but must not have begun to get up, so the journal has one
  // entry.
  EXPECT_EQ(journal, (std::vector<std::string>{"lose"}));
  EXPECT_EQ(puppet->state(), PuppetState::Unpinned);
  // Long enough for lying, getting up and regaining balance; the journal then proves their order
  // and that each came once.
  engine.Simulate(6.0);
  EXPECT_EQ(journal, (std::vector<std::string>{"lose", "getup", "regain"}));
  EXPECT_EQ(puppet->state(), PuppetState::Alive);
  engine.Simulate(1.0);
  // Measured against the target pose, so character and body must have come together again after
  // the fall.
  EXPECT_LT(DistanceFromTarget("hips"), 0.1f) << "standing again where it fell";
}

TEST_F(PuppetTest, ASmallHitOnlyUnpinsForAWhile) {
  engine.Simulate(0.5);
  const int head = puppet->FindMuscle("head");
  // Zero force leaves the body unpushed, so the checks below see the loss of pin weight alone.
  puppet->Hit(head, 1.f, Vector3::zero(), Position("head"));
  EXPECT_NEAR(puppet->muscles[static_cast<size_t>(head)].pinWeightMlp, 0.8f, 1e-5f);
  // The hit spreads to the neighbouring muscle at half strength: the head loses 0.2 and the spine
  // 0.1.
  EXPECT_NEAR(puppet->muscles[static_cast<size_t>(puppet->FindMuscle("spine"))].pinWeightMlp, 0.9f, 1e-5f);
  engine.Simulate(0.5);
  // The weight recovers on its own and reaches exactly 1 within half a second.
  EXPECT_FLOAT_EQ(puppet->muscles[static_cast<size_t>(head)].pinWeightMlp, 1.f);
  EXPECT_EQ(balance->state(), PuppetBalance::State::Puppet);
}

TEST_F(PuppetTest, DeadGoesLimpAndStaysLimp) {
  engine.Simulate(0.5);
  puppet->SetState(PuppetState::Dead);
  balance->canGetUp = false;
  // Going limp is gradual: the blend is running right after the call and is over one second later.
  EXPECT_TRUE(puppet->isBlending());
  engine.Simulate(1.0);
  EXPECT_FALSE(puppet->isBlending());
  engine.Simulate(4.0);
  // The head bone starts at 0.95 + 0.1 + 0.45 = 1.5, so a value under 0.6 means a real collapse
  // and not a sag.
  EXPECT_LT(Position("head").y, 0.6f) << "the head came down";
  EXPECT_EQ(puppet->state(), PuppetState::Dead);
  EXPECT_EQ(balance->state(), PuppetBalance::State::Puppet) << "a dead puppet does not get up";
}

TEST_F(PuppetTest, SeveringCutsTheLimbAndItsChildrenWithEventsInOrder) {
  auto connection4 = puppet->onMuscleDisconnected.Add([this](const Muscle& m) {
    journal.push_back(m.name);
    // A handler may cut again: what is cut already is skipped.
    puppet->DisconnectMuscleRecursive(puppet->FindMuscle("thigh_l"));
  });
  engine.Simulate(0.3);
  // Each event makes the handler cut the same limb again from inside the call. The journal must
  // still show each muscle once, parent before child.
  puppet->DisconnectMuscleRecursive(puppet->FindMuscle("thigh_l"));
  EXPECT_EQ(journal, (std::vector<std::string>{"thigh_l", "shin_l"}));
  // The shin went with the thigh, so cutting it again raises no event.
  puppet->DisconnectMuscleRecursive(puppet->FindMuscle("shin_l"));
  EXPECT_EQ(journal.size(), 2u);
  const Muscle& shin = puppet->muscles[static_cast<size_t>(puppet->FindMuscle("shin_l"))];
  EXPECT_TRUE(shin.isDisconnected);
  EXPECT_TRUE(shin.joint) << "sever keeps the joints below the cut";
  // Only the joint at the cut itself is gone, so the shin still hangs on the thigh while both
  // fall.
  EXPECT_FALSE(puppet->muscles[static_cast<size_t>(puppet->FindMuscle("thigh_l"))].joint);
  engine.Simulate(2.0);
  // The thigh bone starts at 0.95 - 0.1 = 0.85.
  EXPECT_LT(Position("thigh_l").y, 0.3f) << "the cut leg fell";
  EXPECT_LT(DistanceFromTarget("thigh_r"), 0.1f) << "the other leg stays";
}

TEST_F(PuppetTest, RemovingRaisesRemovedEvents) {
  auto connection5 = puppet->onMuscleRemoved.Add([this](const Muscle& m) { journal.push_back("removed " + m.name); });
  auto connection6 = puppet->onMuscleDisconnected.Add([this](const Muscle& m) { journal.push_back("disconnected " + m.name); });
  puppet->RemoveMuscleRecursive(puppet->FindMuscle("spine"));
  // Removal raises its own event, parent first, and no disconnected event beside it.
  EXPECT_EQ(journal, (std::vector<std::string>{"removed spine", "removed head"}));
  // A removed muscle keeps its place in the list and is only flagged, so indices held elsewhere
  // still fit.
  EXPECT_TRUE(puppet->muscles[static_cast<size_t>(puppet->FindMuscle("head"))].isRemoved);
}

TEST_F(PuppetTest, TeleportAndReactivationPutTheBodyOnTheTarget) {
  engine.Simulate(0.5);
  puppet->Teleport(Vector3(5.f, 0.f, 2.f), Quaternion::Euler(0.f, 90.f, 0.f));
  engine.StepFrames(2);
  // Teleport moves the character as well, not only the muscle bodies; otherwise the target would
  // stay behind.
  EXPECT_NEAR(character->transform()->position().x, 5.f, 1e-4f);
  EXPECT_LT(DistanceFromTarget("head"), 0.05f);
  // Two limp seconds leave the bodies on the ground, far from the standing pose.
  puppet->SetState(PuppetState::Dead);
  engine.Simulate(2.0);
  puppet->SetState(PuppetState::Alive);
  puppet->gameObject()->SetActive(false);
  puppet->gameObject()->SetActive(true);
  // A single step is too short for forces to lift a fallen body, so being on target here means
  // that reactivation placed it there.
  engine.StepFrames(1);
  EXPECT_LT(DistanceFromTarget("head"), 0.05f);
}

TEST_F(PuppetTest, MuscleContactsAreReportedWithTheMuscleIndex) {
  std::vector<int> struck;
  auto connection7 = balance->onMuscleCollision.Add([&](const MuscleCollision& c) {
    // Keeps only first contacts with the ball: the feet touch the ground too, and a contact that
    // continues would be reported repeatedly. The collision pointer is tested before it is used.
    if (!c.isStay && c.collision && c.collision->gameObject->name() == "ball") struck.push_back(c.muscleIndex);
  });
  engine.Simulate(0.2);
  GameObject* ball = GameObject::Create("ball");
  // Starts 1 unit from the head; at speed 10 it arrives after about 0.1 seconds, well within the
  // 0.3 simulated below.
  ball->transform()->SetPosition(Position("head") + Vector3(0.f, 0.05f, -1.f));
  auto* sphere = ball->AddComponent<SphereCollider>();
  sphere->SetRadius(0.05f);
  auto* rb = ball->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity(Vector3(0.f, 0.f, 10.f));
  engine.Simulate(0.3);
  // Must be fatal, since front() on an empty vector is undefined.
  ASSERT_FALSE(struck.empty());
  EXPECT_EQ(struck.front(), puppet->FindMuscle("head"));
}

}  // namespace

namespace {

TEST(PuppetRig, BadMuscleValuesAreLoggedAndDefaulted) {
  // Has to exist before the parsing, which is when the warnings are written.
  testing_support::LogCapture log;
  auto rig = PuppetRig::FromJson("bad_rig", nlohmann::json::parse(R"({ "bones": [
    { "name": "root", "muscle": { "group": "Wing", "mass": -3, "radius": "thick", "direction": 7, "limit": -5 } },
    { "name": "tip", "parent": "root", "muscle": 5 },
    { "name": "free", "parent": "root" } ] })"));
  ASSERT_EQ(rig->muscles.size(), 1u) << "a muscle that is no object is left out; a bone without one has none";
  const MuscleDef& m = rig->muscles[0];
  // "Wing" names no known group, so the muscle falls back to Spine.
  EXPECT_EQ(m.group, MuscleGroup::Spine);
  EXPECT_FLOAT_EQ(m.mass, 3.f);
  EXPECT_FLOAT_EQ(m.radius, 0.08f);
  EXPECT_EQ(m.direction, 1);
  EXPECT_FLOAT_EQ(m.limit, 60.f);
  // Five bad fields on the root (group, mass, radius, direction, limit) and the muscle of "tip"
  // that is a number make six.
  EXPECT_GE(log.Count(LogSeverity::Warning), 6);
  // Losing its muscle does not remove a bone: all three stay in the skeleton.
  EXPECT_EQ(rig->skeleton->boneCount(), 3);
}

}  // namespace
