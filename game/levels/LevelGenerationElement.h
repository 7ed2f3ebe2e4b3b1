#pragma once
// Base of every track piece root: the piece's own spline, and the join that lays another piece's
// spline onto the end of this one.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/spline/SplineComputer.h"

namespace quiver {

class LevelGenerationElement : public engine::Behaviour {
 public:
  enum class MergingSide { Start, End };

  engine::Ref<engine::SplineComputer> splineComputer;  // the piece's spline; the one beside it when empty

  // The piece's spline: splineComputer, or the spline computer on the same object.
  engine::SplineComputer* GetSpline();

  // Appends mergedComputer's points (its first one left out when shouldMergeEndPoints, as it
  // lies on this spline's last point) to this spline, hands over its nodes and users (clip
  // ranges mapped onto the joined tail) and re-places every trigger of both splines by its
  // distance from its own start, all in one trigger group. Only the start side is built: the
  // end side logs and joins nothing.
  void MergeSplines(engine::SplineComputer* mergedComputer, bool shouldMergeEndPoints, MergingSide mergingSide);
};

}  // namespace quiver
