#pragma once
// A spline on a scene object: its points, its kind, and a sample table for lengths, travel by
// distance and projection. Percents are the spline's parameter (see Spline.h); distances are
// world units along the curve.
//
// Points are stored in the computer's `space`: Local points move with the object's transform
// (the default, so a placed track piece carries its spline), World points stay put. Every read
// and every result is in world space. Changing points marks the spline dirty: reads bring the
// sample table up to date at once, and the users and `onRebuild` hear of it at the next Update
// (while the computer is enabled) or at once on Rebuild(). A moved transform is noticed the same
// way, at the next Update or Rebuild().
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplinePoint.h"
#include "engine/spline/SplineSample.h"
#include "engine/spline/TriggerGroup.h"

namespace engine {

class Node;
class SplineUser;

class SplineComputer : public Behaviour {
 public:
  enum class Space { World, Local };
  struct NodeLink {
    int pointIndex = 0;
    Ref<Node> node;
  };

  ~SplineComputer() override;

  // --- shape ---
  Spline::Type type() const { return spline_.type; }
  void SetType(Spline::Type type);
  // Samples per segment of the length table (1..1000, default 10); more is finer travel.
  int sampleRate() const { return sampleRate_; }
  void SetSampleRate(int samplesPerSegment);
  Space space() const { return space_; }
  // Keeps the points where they are in the world.
  void SetSpace(Space space);
  bool isClosed() const { return spline_.closed; }
  void Close();  // joins the last point to the first (needs three points to take effect)
  void Break();

  // --- points (space World by default; Local is relative to this object's transform) ---
  int pointCount() const { return static_cast<int>(spline_.points.size()); }
  std::vector<SplinePoint> GetPoints(Space space = Space::World) const;
  // Links of nodes to point indices that no longer exist are dropped (with a warning).
  void SetPoints(std::vector<SplinePoint> points, Space space = Space::World);
  // An index out of range logs and reads a default point / writes nothing.
  SplinePoint GetPoint(int index, Space space = Space::World) const;
  void SetPoint(int index, const SplinePoint& point, Space space = Space::World);
  Vector3 GetPointPosition(int index, Space space = Space::World) const { return GetPoint(index, space).position; }
  // Moves the point with its Bezier handles.
  void SetPointPosition(int index, Vector3 position, Space space = Space::World);
  void SetPointNormal(int index, Vector3 normal, Space space = Space::World);
  void SetPointSize(int index, float size);
  void SetPointColor(int index, Color color);
  // The percent at which point `index` lies.
  double GetPointPercent(int index) const;

  // --- evaluation (world space) ---
  SplineSample Evaluate(double percent) const;
  void Evaluate(double percent, SplineSample& out) const;
  Vector3 EvaluatePosition(double percent) const;
  // Distance along the curve between two percents (order does not matter).
  float CalculateLength(double from = 0.0, double to = 1.0) const;
  // The percent `distance` units from `start` in `direction`, stopping at either end; `moved`
  // receives the distance actually covered. A negative distance goes the other way.
  double Travel(double start, float distance, Spline::Direction direction = Spline::Direction::Forward,
                float* moved = nullptr) const;
  // The sample nearest to `point` within [from, to].
  SplineSample Project(Vector3 point, double from = 0.0, double to = 1.0) const;
  int sampleCount() const;

  // --- rebuilding ---
  // Brings the samples up to date now, raises onRebuild, then rebuilds every subscribed user.
  void Rebuild();
  Event<> onRebuild;

  // --- triggers ---
  std::vector<TriggerGroup> triggerGroups;
  // Adds groups up to `group` as needed. The reference lasts until the groups change.
  SplineTrigger& AddTrigger(int group, double position, SplineTrigger::Type type, std::string name = {});
  // Fires every enabled trigger the move previous -> current passes, in the order passed.
  void CheckTriggers(double previous, double current, SplineUser* user);
  void ResetTriggers();

  // --- users (SplineUser::SetSpline subscribes and unsubscribes) ---
  void Subscribe(SplineUser* user);
  void Unsubscribe(SplineUser* user);
  bool IsSubscribed(const SplineUser* user) const;
  std::vector<SplineUser*> GetSubscribers() const;

  // --- nodes ---
  std::vector<NodeLink> GetNodes() const;
  Node* GetNode(int pointIndex) const;
  // A point has at most one node: connecting another replaces it.
  void ConnectNode(Node* node, int pointIndex);
  void DisconnectNode(int pointIndex);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  friend class Node;

  SplinePoint ToWorld(const SplinePoint& p) const;
  SplinePoint ToLocal(const SplinePoint& p) const;
  SplinePoint Convert(const SplinePoint& p, Space from, Space to) const;
  bool ValidIndex(int index, const char* what) const;
  void MarkDirty() { dirty_ = true; samplesDirty_ = true; }
  void EnsureSamples() const;
  float DistanceAt(double percent) const;  // samples up to date
  double PercentAtDistance(float distance) const;
  void DropLinksFrom(int pointCount);

  Spline spline_{Spline::Type::CatmullRom, {}};  // points in `space_`
  Space space_ = Space::Local;
  int sampleRate_ = 10;
  bool dirty_ = true;  // users and onRebuild not told yet
  bool rebuilding_ = false;
  std::vector<Ref<SplineUser>> subscribers_;
  std::vector<NodeLink> nodeLinks_;

  // The sample table, in world space.
  mutable bool samplesDirty_ = true;
  mutable Spline world_;
  mutable std::vector<Vector3> samplePositions_;
  mutable std::vector<float> sampleDistances_;  // cumulative from percent 0, on a finer grid
  mutable uint64_t builtStamp_ = 0;  // the transform's poseStamp the table was built at
};

}  // namespace engine
