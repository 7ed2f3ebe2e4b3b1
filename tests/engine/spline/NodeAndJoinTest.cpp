/*
 * Checks that a node drives the spline points connected to it, and that one spline can be appended
 * to another without losing what is attached to it. The first test follows a node's links from
 * connection through movement, disconnection and loss of the point. The second carries out a join
 * step by step: it measures the piece, detaches its nodes, moves its users, extends the target's
 * points, then reattaches nodes and places triggers by distance. The order matters because
 * percents and indices change meaning once the points are appended.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SplineTestUtil.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Node.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace spline_test;

namespace {

class NodeAndJoinTest : public SplineFixture {
 protected:
  Node* MakeNode() { return GameObject::Create("node")->AddComponent<Node>(); }
};

TEST_F(NodeAndJoinTest, MovingANodeMovesTheConnectedPointsOfEverySpline) {
  SplineComputer* a = MakeLine(10.f, "a");
  SplineComputer* b = MakeSpline(Spline::Type::Linear, Points({{0, 0, 10}, {10, 0, 10}}), "b");
  Node* node = MakeNode();
  node->AddConnection(a, 1);
  EXPECT_TRUE(Near(node->transform()->position(), Vector3(0, 0, 10))) << "the first connection places the node";
  // A link can be made from either side: AddConnection on the node or ConnectNode on the spline.
  // Both end up in the node's one list of connections.
  b->ConnectNode(node, 0);
  EXPECT_EQ(b->GetNode(0), node);
  ASSERT_EQ(node->GetConnections().size(), 2u);

  node->transform()->SetPosition(Vector3(0, 5, 10));
  node->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
  // The points are read after a frame has run, so the node's new pose has had its chance to reach
  // both splines.
  engine.Tick();
  EXPECT_TRUE(Near(a->GetPointPosition(1), Vector3(0, 5, 10)));
  EXPECT_TRUE(Near(b->GetPointPosition(0), Vector3(0, 5, 10)));
  EXPECT_TRUE(Near(a->GetPoint(1).normal, Quaternion::Euler(0, 0, 90) * Vector3::up())) << "normals turn too";
  // Moving the shared point also changes b's shape: it now runs from (0, 5, 10) to (10, 0, 10),
  // about 11.18 long instead of 10.
  EXPECT_NEAR(b->CalculateLength(), Vector3::Distance({0, 5, 10}, {10, 0, 10}), 1e-3f);

  b->DisconnectNode(0);
  EXPECT_EQ(b->GetNode(0), nullptr);
  EXPECT_FALSE(node->HasConnection(b, 0));
  node->transform()->SetPosition(Vector3(1, 1, 1));
  engine.Tick();
  EXPECT_TRUE(Near(b->GetPointPosition(0), Vector3(0, 5, 10))) << "a disconnected point stays";
  EXPECT_TRUE(Near(a->GetPointPosition(1), Vector3(1, 1, 1)));

  testing_support::LogCapture log;
  // Shrinking the spline to one point removes index 1, which the node was holding, so the link
  // must go and be reported. Index 4 below is refused for the same reason: no such point exists.
  a->SetPoints(Points({{0, 0, 0}}));
  EXPECT_TRUE(log.Contains("point 1 is gone"));
  EXPECT_TRUE(node->GetConnections().empty());
  node->AddConnection(a, 4);
  EXPECT_TRUE(log.Contains("cannot connect point 4"));
  Object::Destroy(a->gameObject());
  engine.Tick();
  node->transform()->SetPosition(Vector3(2, 2, 2));
  engine.Tick();  // a destroyed spline is dropped from the node
}

// The level builder's join, written with the library's public operations: the merged piece's
// points are appended (its first point shared), its users move over with their clip ranges
// mapped onto the tail, its nodes move to the shifted indices, and its triggers keep their
// distance from the piece's start.
TEST_F(NodeAndJoinTest, JoiningAPieceKeepsTriggerDistancesUsersAndNodes) {
  SplineComputer* t = MakeSpline(Spline::Type::CatmullRom, Points({{0, 0, 0}, {0, 0, 60}, {0, 0, 120}}), "T");
  // The piece is authored at its own origin and placed at T's end: local points move with it.
  SplineComputer* m = MakeSpline(Spline::Type::CatmullRom, Points({{0, 0, 0}, {0, 0, 20}, {0, 0, 50}}), "M");
  m->transform()->SetPosition(Vector3(0, 0, 120));
  m->Rebuild();
  // Triggers are stored as percents, so the 30 units are converted here. M's segments are 20 and
  // 30 long, which puts this trigger inside the second one.
  const double mTrigger = m->Travel(0.0, 30.f);
  int crossed = 0;
  m->AddTrigger(0, mTrigger, SplineTrigger::Type::Forward).onCross.Add(m, [&](SplineUser*) { ++crossed; });
  Node* node = MakeNode();
  m->ConnectNode(node, 2);
  SplineFollower* pieceUser = MakeFollower(m, 0.f);

  // Join.
  t->Rebuild();
  m->Rebuild();
  // Distances are taken as lengths because a percent is a share of segments: the same percent
  // would name another place on the longer spline.
  std::vector<float> mDistances;
  for (const TriggerGroup& g : m->triggerGroups)
    for (const SplineTrigger& tr : g.triggers) mDistances.push_back(m->CalculateLength(0.0, tr.position));
  const float c = t->CalculateLength();
  // The old length and point count are read before the points are appended; they are the offsets
  // for trigger distances and node indices.
  const int tCount = t->pointCount();
  std::vector<SplinePoint> joined = t->GetPoints();
  const std::vector<SplinePoint> mPoints = m->GetPoints();
  // M's first point lies on T's last one, at z = 120. Skipping it gives 3 + 3 - 1 = 5 points and
  // avoids a segment of no length.
  joined.insert(joined.end(), mPoints.begin() + 1, mPoints.end());
  // The links are kept in a separate vector, so disconnecting them does not disturb this loop and
  // they are still there to reconnect below.
  std::vector<SplineComputer::NodeLink> links = m->GetNodes();
  for (const auto& link : links) m->DisconnectNode(link.pointIndex);
  // The share of the joined spline that lies before the piece: 1 - 2 / 4 = 0.5. A clip range of 0
  // to 1 on M therefore becomes 0.5 to 1 on T.
  const double d = 1.0 - static_cast<double>(m->pointCount() - 1) / (static_cast<double>(joined.size()) - 1);
  for (SplineUser* user : m->GetSubscribers()) {
    user->SetSpline(t);
    user->SetClipFrom(d + (1 - d) * user->clipFrom());
    user->SetClipTo(d + (1 - d) * user->clipTo());
  }
  t->SetPoints(joined);
  // This has to follow SetPoints, since a node cannot connect to a point that is not there yet.
  // M's point 2 becomes 3 + 2 - 1 = 4.
  for (const auto& link : links) t->ConnectNode(link.node.get(), tCount + link.pointIndex - 1);
  t->Rebuild();
  TriggerGroup merged;
  size_t k = 0;
  for (TriggerGroup& g : m->triggerGroups)
    for (SplineTrigger& tr : g.triggers) {
      // k advances in the same group and trigger order as when the distances were collected, so
      // the pairs match. Here Travel covers 120 + 30 = 150 units, which needs the appended points
      // in place.
      tr.position = t->Travel(0.0, c + mDistances[k++]);
      merged.triggers.push_back(std::move(tr));
    }
  t->triggerGroups.clear();
  t->triggerGroups.push_back(std::move(merged));
  t->Rebuild();

  EXPECT_NEAR(t->CalculateLength(), 170.f, 1e-2f);
  EXPECT_NEAR(t->EvaluatePosition(t->triggerGroups[0].triggers[0].position).z, 150.f, 0.01f);
  EXPECT_EQ(t->GetNode(4), node);
  EXPECT_TRUE(m->GetSubscribers().empty());
  EXPECT_EQ(pieceUser->spline(), t);
  EXPECT_NEAR(pieceUser->clipFrom(), 0.5, 1e-12) << "2 of the 4 joined segments came from the piece";
  // Restart counts from the start of the clip range, so 0 means percent 0.5 of T, where the piece
  // begins.
  pieceUser->Restart(0.0);
  EXPECT_TRUE(Near(pieceUser->transform()->position(), Vector3(0, 0, 120), 1e-3f));

  SplineFollower* runner = MakeFollower(t, 0.f);
  // The trigger sits at 150: the first move stops one unit short of it and the second goes to 151.
  runner->Move(149.f);
  EXPECT_EQ(crossed, 0);
  runner->Move(2.f);
  EXPECT_EQ(crossed, 1) << "the handler came over with the copy";
  node->transform()->SetPosition(Vector3(3, 0, 170));
  engine.Tick();
  EXPECT_TRUE(Near(t->GetPointPosition(4), Vector3(3, 0, 170)));
}

}  // namespace
