/*
 * Checks how a Transform derives its world pose through its parent, what reparenting does to the
 * two poses, and that a parent loop is refused. The tests construct an Engine before they create
 * any object and compare vectors per component within 1e-4.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldPoseThroughARotatedScaledParent) {
  Engine engine;
  Transform* parent = GameObject::Create("parent")->transform();
  parent->SetPosition({10, 0, 0});
  parent->SetRotation(Quaternion::Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  Transform* child = GameObject::Create("child", parent)->transform();
  child->SetLocalPosition({0, 0, 1});
  // The child's local (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about y to (2, 0, 0) and
  // then moved by the parent's (10, 0, 0). InverseTransformPoint has to undo all three steps.
  ExpectNear(child->position(), {12, 0, 0});  // local forward is world right, scaled by 2
  ExpectNear(child->forward(), {1, 0, 0});
  ExpectNear(parent->InverseTransformPoint(child->position()), {0, 0, 1});
}

TEST(Transform, ReparentKeepsWorldPoseOrLocalPoseAsAsked) {
  Engine engine;
  Transform* a = GameObject::Create("a")->transform();
  a->SetPosition({5, 0, 0});
  Transform* b = GameObject::Create("b")->transform();
  b->SetPosition({1, 1, 1});
  b->SetParent(a, true);
  ExpectNear(b->position(), {1, 1, 1});
  // With the world pose kept, the local one absorbs the difference: 1 - 5 = -4 on x.
  ExpectNear(b->localPosition(), {-4, 1, 1});
  Transform* c = GameObject::Create("c")->transform();
  c->SetPosition({1, 1, 1});
  c->SetParent(a, false);
  // With the local pose kept, (1, 1, 1) is now read from the parent at x = 5, so the world x
  // becomes 6.
  ExpectNear(c->position(), {6, 1, 1});
  EXPECT_EQ(a->childCount(), 2);
  EXPECT_EQ(a->Find("c"), c);
}

TEST(Transform, RefusesToParentUnderItsOwnDescendant) {
  Engine engine;
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b", a)->transform();
  // Accepting this would close a loop, since b already hangs under a. Both links must read as they
  // did before the call.
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
  Engine engine;
  Transform* t = GameObject::Create("t")->transform();
  t->SetPosition({0, 0, 0});
  t->LookAt(Vector3(0, 0, -5));
  ExpectNear(t->forward(), {0, 0, -1});
}

}  // namespace
