/*
 * Joins one track piece's spline onto another's, so that a single spline carries the points,
 * users, nodes and triggers of both. MergeSplines first measures both splines while they are still
 * separate, then replaces this one's points, and finally places nodes and triggers on the result.
 * That order matters because the measured lengths can no longer be read off once the points are
 * joined.
 */
#include "game/levels/LevelGenerationElement.h"

#include <vector>

#include "engine/log/Log.h"
#include "engine/spline/Node.h"
#include "engine/spline/SplineUser.h"

using namespace engine;

namespace quiver {

namespace {

// The order, group by group, must match the loops at the end of MergeSplines, which pair distances
// with triggers by a running index.
std::vector<float> TriggerDistances(const SplineComputer& spline) {
  std::vector<float> distances;
  for (const TriggerGroup& group : spline.triggerGroups)
    for (const SplineTrigger& trigger : group.triggers) distances.push_back(spline.CalculateLength(0.0, trigger.position));
  return distances;
}

}  // namespace

SplineComputer* LevelGenerationElement::GetSpline() {
  if (!splineComputer) splineComputer = Ref<SplineComputer>(GetComponent<SplineComputer>());
  return splineComputer.get();
}

void LevelGenerationElement::MergeSplines(SplineComputer* mergedComputer, bool shouldMergeEndPoints,
                                          MergingSide mergingSide) {
  SplineComputer* t = GetSpline();
  SplineComputer* m = mergedComputer;
  if (!t || !m || t == m) {
    Log::Error("LevelGenerationElement.MergeSplines: " + std::string(!t ? "no spline on " + name() : "no spline to join") +
               "; nothing joined");
    return;
  }
  if (mergingSide != MergingSide::Start) {
    Log::Warning("LevelGenerationElement.MergeSplines: the end-side join is not built; nothing joined");
    return;
  }

  t->Rebuild();
  m->Rebuild();
  const std::vector<float> mDistances = TriggerDistances(*m);
  const std::vector<float> tDistances = TriggerDistances(*t);
  const float c = t->CalculateLength();
  const int tCount = t->pointCount();

  std::vector<SplinePoint> points = t->GetPoints(SplineComputer::Space::World);
  const std::vector<SplinePoint> mPoints = m->GetPoints(SplineComputer::Space::World);
  // The shared point is dropped once, from the appended side, to avoid two coincident points at
  // the seam.
  const size_t skip = (shouldMergeEndPoints && !mPoints.empty() && tCount > 0) ? 1 : 0;
  points.insert(points.end(), mPoints.begin() + static_cast<std::ptrdiff_t>(skip), mPoints.end());

  // The links are copied before disconnecting, as they are needed again to reconnect the nodes to
  // this spline.
  const std::vector<SplineComputer::NodeLink> links = m->GetNodes();
  for (const SplineComputer::NodeLink& link : links) m->DisconnectNode(link.pointIndex);

  const int mCount = m->pointCount();
  const int n = static_cast<int>(points.size());
  for (SplineUser* user : m->GetSubscribers()) {
    user->SetSpline(t);
    if (n < 2) continue;  // a single point has no tail to map onto
    // d is where the appended tail begins on the joined spline, by point count. With 4 and 3
    // points sharing one, n is 6 and d = 1 - 2/5 = 0.6, so a clip of 0.5..1 becomes 0.8..1.
    const double d = 1.0 - static_cast<double>(mCount - 1) / static_cast<double>(n - 1);
    const double from = d + (1.0 - d) * user->clipFrom();
    const double to = d + (1.0 - d) * user->clipTo();
    user->SetClipRange(from, to);
  }

  t->SetPoints(points, SplineComputer::Space::World);
  for (const SplineComputer::NodeLink& link : links) {
    // Shifts the index past this spline's points, less the dropped one: with 4 points, link 0
    // lands on index 3, the seam.
    if (Node* node = link.node.get())
      t->ConnectNode(node, tCount + link.pointIndex - static_cast<int>(skip));
  }
  t->Rebuild();

  // The triggers (with their handlers) move over to the joined spline.
  TriggerGroup joined;
  size_t k = 0;
  for (TriggerGroup& group : t->triggerGroups)
    for (SplineTrigger& trigger : group.triggers) {
      trigger.position = t->Travel(0.0, tDistances[k++]);
      joined.triggers.push_back(std::move(trigger));
    }
  k = 0;
  for (TriggerGroup& group : m->triggerGroups)
    for (SplineTrigger& trigger : group.triggers) {
      // Offset by c, this spline's length before the join: with c = 10, a trigger 2 along the
      // other spline is placed at distance 12.
      trigger.position = t->Travel(0.0, c + mDistances[k++]);
      joined.triggers.push_back(std::move(trigger));
    }
  t->triggerGroups.clear();
  t->triggerGroups.push_back(std::move(joined));
  t->Rebuild();
}

}  // namespace quiver
