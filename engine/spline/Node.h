#pragma once
// A point shared by splines: connects point indices of one or more spline computers, and moving
// or turning the node's transform moves those points (with their Bezier handles) and turns their
// normals. Joining splines hands their nodes over by disconnecting and reconnecting them.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {

class SplineComputer;

class Node : public Behaviour {
 public:
  struct Connection {
    Ref<SplineComputer> spline;
    int pointIndex = 0;
  };

  // Turn the connected points' normals and handles with the node's rotation.
  bool transformNormals = true;

  // Connections to live splines, in the order made.
  std::vector<Connection> GetConnections() const;
  // The first connection brings the node onto its point; later ones bring their points onto the
  // node. A point that had another node loses it. An index out of range is refused with a log.
  void AddConnection(SplineComputer* spline, int pointIndex);
  void RemoveConnection(SplineComputer* spline, int pointIndex);
  bool HasConnection(const SplineComputer* spline, int pointIndex) const;
  void ClearConnections();
  // Moves the connected points to the node now and rebuilds their splines.
  void UpdatePoints();

 protected:
  void LateUpdate() override;  // follows the transform once per frame when it moved
  void OnDestroy() override;

 private:
  void Prune();
  void Remember();

  std::vector<Connection> connections_;
  Vector3 lastPosition_;
  Quaternion lastRotation_;
};

}  // namespace engine
