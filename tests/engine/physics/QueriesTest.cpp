/*
 * Runs ray, line, sphere and overlap queries against a small fixed scene and checks which
 * colliders they find and where. The near faces of the three objects lie on the z axis at 2.9, 5.5
 * and 10, and the expected distances follow from these. The tests vary the layer mask, the trigger
 * handling and the length or shape of the query. Only the last test steps the engine; the others
 * query straight after SetUp and so rely on new colliders being visible without a step.
 */
#include "PhysicsFixture.h"

#include <algorithm>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/Transform.h"

namespace physics_test {
namespace {

// These are layer indices, not masks. A query takes one bit per layer, so kEnemy is passed as 1 <<
// 9, which is 512.
constexpr int kEnemy = 9;
constexpr int kGround = 10;

// Along +z from the origin: a trigger gate at z 3 (Default layer), an enemy box at z 6 (layer 9),
// a ground mesh wall at z 10 (layer 10).
class QueriesTest : public PhysicsTest {
 protected:
  void SetUp() override {
    gate = Box("gate", {0, 0, 3}, {2, 2, 0.2f});
    gate->SetIsTrigger(true);
    enemy = Box("enemy", {0, 0, 6});
    enemy->gameObject()->SetLayer(kEnemy);
    wall = Make("wall", {0, 0, 10})->AddComponent<MeshCollider>();
    // A 10 by 10 quad made of two triangles that share the diagonal from corner 0 to corner 2. A
    // ray along the z axis meets that shared edge, and RaycastAll must still report the wall only
    // once.
    wall->SetMesh({{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}}, {0, 1, 2, 0, 2, 3});
    wall->gameObject()->SetLayer(kGround);
  }
  BoxCollider* gate = nullptr;
  BoxCollider* enemy = nullptr;
  MeshCollider* wall = nullptr;
};

struct RayCase {
  const char* label;
  int mask;
  QueryTriggerInteraction triggers;
  // Decides the result only under UseGlobal; the Ignore and Collide rows set it to the opposite to
  // show that they override it.
  bool globalHitsTriggers;
  const char* expected;  // name of the closest collider, or "" for none
  float distance;
};

TEST_F(QueriesTest, RaycastHonoursLayerMaskAndTriggerSwitch) {
  const RayCase cases[] = {
      {"everything, triggers by default", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true, "gate", 2.9f},
      {"global switch off", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, false, "enemy", 5.5f},
      {"ignore overrides the global on", Physics::AllLayers, QueryTriggerInteraction::Ignore, true, "enemy", 5.5f},
      {"collide overrides the global off", Physics::AllLayers, QueryTriggerInteraction::Collide, false, "gate", 2.9f},
      {"enemy layer only", 1 << kEnemy, QueryTriggerInteraction::Collide, true, "enemy", 5.5f},
      {"ground layer only", 1 << kGround, QueryTriggerInteraction::Collide, true, "wall", 10.f},
      {"an empty layer", 1 << 20, QueryTriggerInteraction::Collide, true, "", 0.f},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The switch is global, so every row sets it and no row depends on the one before.
    Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, c.mask, c.triggers);
    EXPECT_EQ(found, *c.expected != '\0');
    if (!found) continue;
    ASSERT_NE(hit.collider(), nullptr);
    EXPECT_EQ(hit.collider()->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // The ray starts at the origin with a unit direction along z, so the hit point's z equals the
    // distance. The faces it meets look back at the origin, hence the normal of -1.
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    EXPECT_EQ(hit.transform(), hit.collider()->transform());
  }
}

TEST_F(QueriesTest, RaycastAllAndLinecast) {
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.f, Physics::AllLayers, QueryTriggerInteraction::Collide);
  ASSERT_EQ(hits.size(), 3u);
  // The hits are expected nearest first, at 2.9, 5.5 and 10.
  EXPECT_EQ(hits[0].collider()->name(), "gate");
  EXPECT_EQ(hits[1].collider()->name(), "enemy");
  EXPECT_EQ(hits[2].collider()->name(), "wall");
  // The gate drops out as a trigger and the enemy through the inverted mask, which leaves the
  // wall.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.f, ~(1 << kEnemy), QueryTriggerInteraction::Ignore).size(), 1u);
  EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 2.f).empty()) << "short of everything";

  // An arrow's per-step line cast: from its last position to the current one, ignoring triggers.
  RaycastHit hit;
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 5}, hit, 1 << kEnemy, QueryTriggerInteraction::Ignore));
  // The first segment ends 0.5 short of the enemy's face at 5.5; this one starts where it ended
  // and crosses the face.
  ASSERT_TRUE(Physics::Linecast({0, 0, 5}, {0, 0, 5.8f}, hit, 1 << kEnemy, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider(), enemy);
  EXPECT_NEAR(hit.point.z, 5.5f, 1e-3f);
  EXPECT_FALSE(Physics::Linecast({0, 0, 5}, {0, 0, 5.8f}, hit, 1 << kGround)) << "mask excludes the enemy";
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero())) << "no direction, no hit";
}

TEST_F(QueriesTest, SphereCastFindsWhatARayMisses) {
  RaycastHit hit;
  // Beside the enemy by 0.7: a ray passes, a sphere of radius 0.3 grazes its side.
  EXPECT_FALSE(Physics::Raycast({0.7f, 0, 0}, {0, 0, 1}, hit, 100.f, 1 << kEnemy));
  ASSERT_TRUE(Physics::SphereCast({0.7f, 0, 0}, 0.3f, {0, 0, 1}, hit, 100.f, 1 << kEnemy));
  EXPECT_EQ(hit.collider(), enemy);
  // The enemy's side is at x 0.5, so the sphere overlaps it by 0.1. It touches the front edge when
  // its centre is sqrt(0.3² - 0.2²), about 0.22, before z 5.5, a travel of about 5.28.
  EXPECT_GT(hit.distance, 5.f);
  EXPECT_LT(hit.distance, 5.6f);
  // A radius of 0.1 reaches only to x 0.6, still clear of the side at 0.5.
  EXPECT_FALSE(Physics::SphereCast({0.7f, 0, 0}, 0.1f, {0, 0, 1}, hit, 100.f, 1 << kEnemy));
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, hit, 100.f, Physics::AllLayers,
                                  QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider(), gate);
}

// Sorted so that the comparisons do not depend on the order in which an overlap query returns its
// colliders.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> out;
  for (Collider* c : colliders) out.push_back(c->name());
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(QueriesTest, OverlapBoxRotatedAndUnrotatedAndOverlapSphere) {
  using Names_ = std::vector<std::string>;
  // A thin box from the gate to the enemy, only when turned to lie along z.
  const Vector3 half{1.6f, 0.1f, 0.1f};
  // The half extents leave the unturned box spanning z 4.4 to 4.6, between the gate's back at 3.1
  // and the enemy's front at 5.5.
  EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 4.5f}, half)), Names_{});
  // Turned, it spans z 2.9 to 6.1 and reaches both. The extra parentheses keep the macro from
  // splitting its arguments at the comma inside the braces.
  EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 4.5f}, half, Quaternion::Euler(0, 90, 0))), (Names_{"enemy", "gate"}));
  EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 4.5f}, half, Quaternion::Euler(0, 90, 0), Physics::AllLayers,
                                      QueryTriggerInteraction::Ignore)),
            Names_{"enemy"});
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 6}, 0.2f)), Names_{"enemy"}) << "fully inside counts";
  // This sphere spans z 5.9 to 10.1, reaching the enemy's back at 6.5 and the wall at 10; with
  // radius 1 it spans 7 to 9 and touches neither.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 8}, 2.1f)), (Names_{"enemy", "wall"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 8}, 2.1f, 1 << kGround)), Names_{"wall"});
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 8}, 1.f)), Names_{});
}

TEST_F(QueriesTest, QueriesSeeBodyCollidersAndMovedStaticColliders) {
  // A capsule on a body child, on its own layer: found through the body's compound shape.
  GameObject* root = Make("body", {3, 0, 0});
  Body(root, true);
  auto* capsule = GameObject::Create("limb", root->transform())->AddComponent<CapsuleCollider>();
  capsule->gameObject()->SetLayer(kEnemy);
  engine.StepFrames(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit, 10.f, 1 << kEnemy));
  EXPECT_EQ(hit.collider(), capsule);
  // The hit names the child's collider but the parent's body, and the mask is matched against the
  // child's layer, since the root was never given one.
  EXPECT_EQ(hit.rigidbody(), root->GetComponent<Rigidbody>());
  // From y 5, a distance of 4 puts the capsule's top at y 1, one unit above its centre with the
  // default dimensions.
  EXPECT_NEAR(hit.distance, 4.f, 1e-3f);

  // A static collider moved by its Transform is seen after the step, or at once after SyncTransforms.
  enemy->transform()->SetPosition({0, 0, 20});
  Physics::SyncTransforms();
  // The front face is now at 19.5, beyond 15 but within 25. A stale pose would still be hit at
  // 5.5.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 15.f, 1 << kEnemy));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 25.f, 1 << kEnemy));
}

}  // namespace
}  // namespace physics_test
