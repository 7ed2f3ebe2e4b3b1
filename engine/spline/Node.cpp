/*
 * Keeps spline points pinned to a scene object's transform. Each link is recorded twice, in the
 * node's connections_ and in the spline's nodeLinks_, and connecting or disconnecting edits both
 * sides together. Once per frame the current pose is compared with the remembered one, and a
 * difference is pushed into the connected points before their splines are rebuilt.
 */
#include "engine/spline/Node.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineComputer.h"

namespace engine {

void Node::Prune() {
  std::erase_if(connections_, [](const Connection& c) { return !c.spline; });
}

void Node::Remember() {
  lastPosition_ = transform()->position();
  lastRotation_ = transform()->rotation();
}

std::vector<Node::Connection> Node::GetConnections() const {
  std::vector<Connection> out;
  for (const Connection& c : connections_)
    if (c.spline) out.push_back(c);
  return out;
}

bool Node::HasConnection(const SplineComputer* spline, int pointIndex) const {
  return std::any_of(connections_.begin(), connections_.end(), [&](const Connection& c) {
    return c.spline && c.spline.get() == spline && c.pointIndex == pointIndex;
  });
}

void Node::AddConnection(SplineComputer* spline, int pointIndex) {
  if (!spline) return;
  if (pointIndex < 0 || pointIndex >= spline->pointCount()) {
    Log::Error("Node '" + name() + "': cannot connect point " + std::to_string(pointIndex) + " of '" + spline->name() +
               "' with " + std::to_string(spline->pointCount()) + " points");
    return;
  }
  if (HasConnection(spline, pointIndex)) return;
  if (Node* other = spline->GetNode(pointIndex)) other->RemoveConnection(spline, pointIndex);
  // Dead entries must go first, or the size check below would not recognise the first live
  // connection.
  Prune();
  connections_.push_back({Ref<SplineComputer>(spline), pointIndex});
  spline->nodeLinks_.push_back({pointIndex, Ref<Node>(this)});
  if (connections_.size() == 1) {
    transform()->SetPosition(spline->GetPointPosition(pointIndex));
    // Records the pose the node has just taken, so the next LateUpdate doesn't see it as a move.
    Remember();
  } else {
    spline->SetPointPosition(pointIndex, transform()->position());
    spline->Rebuild();
  }
}

// With a null spline this only drops connections whose spline is gone.
void Node::RemoveConnection(SplineComputer* spline, int pointIndex) {
  std::erase_if(connections_, [&](const Connection& c) {
    return !c.spline || (c.spline.get() == spline && c.pointIndex == pointIndex);
  });
  if (spline)
    std::erase_if(spline->nodeLinks_, [&](const SplineComputer::NodeLink& l) {
      return !l.node || (l.node.get() == this && l.pointIndex == pointIndex);
    });
}

void Node::ClearConnections() {
  // Iterates a copy because RemoveConnection erases from connections_.
  const std::vector<Connection> all = connections_;
  for (const Connection& c : all) RemoveConnection(c.spline.get(), c.pointIndex);
  connections_.clear();
}

void Node::UpdatePoints() {
  Prune();
  const Vector3 position = transform()->position();
  const Quaternion rotation = transform()->rotation();
  // The turn since the last remembered pose, applied on the left: from yaw 30 to yaw 50 it is a
  // yaw of 20.
  const Quaternion turn = rotation * Quaternion::Inverse(lastRotation_);
  const bool turned = transformNormals && turn != Quaternion::identity();
  const std::vector<Connection> all = connections_;
  for (const Connection& c : all) {
    SplineComputer* spline = c.spline.get();
    // An index past the end of a shortened spline is skipped, but its connection stays.
    if (!spline || c.pointIndex >= spline->pointCount()) continue;
    SplinePoint p = spline->GetPoint(c.pointIndex);
    if (turned) {
      p.normal = turn * p.normal;
      // Handles pivot on the point's old position, so this precedes SetPosition. With the point at
      // (1,0,0) and a handle at (2,0,0), a half turn about y puts the handle at (0,0,0).
      p.tangent = p.position + turn * (p.tangent - p.position);
      p.tangent2 = p.position + turn * (p.tangent2 - p.position);
    }
    p.SetPosition(position);
    spline->SetPoint(c.pointIndex, p);
  }
  // Runs even when transformNormals is off, so switching it on later doesn't replay earlier turns.
  Remember();
  for (const Connection& c : all)
    if (c.spline) c.spline->Rebuild();
}

void Node::LateUpdate() {
  if (connections_.empty()) return;
  if (transform()->position() != lastPosition_ || transform()->rotation() != lastRotation_) UpdatePoints();
}

void Node::OnDestroy() { ClearConnections(); }

}  // namespace engine
