#pragma once
// The road drawn under the level: a flat strip along the level's joined spline, rebuilt only when
// that spline is rebuilt (pieces join it while the level is laid out), never per frame.
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/spline/SplineComputer.h"
#include "game/levels/LevelScript.h"

namespace quiver {

class RoadStrip : public engine::Behaviour {
 public:
  engine::Ref<LevelScript> level;
  float width = 6.f;
  float step = 1.f;  // metres between cross sections
  float lift = 0.01f;  // above the spline, so the road is not buried in the ground

  const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }
  int rebuildCount() const { return rebuilds_; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Rebuild(const engine::SplineComputer& spline);

  engine::Ref<engine::SplineComputer> watched_;
  bool dirty_ = false;
  int rebuilds_ = 0;
  std::shared_ptr<engine::Mesh> mesh_;
};

}  // namespace quiver
