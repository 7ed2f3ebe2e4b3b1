#pragma once
// Switches an outline on once, when the player comes within the enemies' outline distance of the
// object (measured along z, the run's direction). Once shown it stays; Deactivate() hides it but
// nothing restarts the watch.
#include <optional>
#include <vector>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace quiver {

class OutlineActivatorByDistance : public engine::Behaviour {
 public:
  bool isOutlineActive = false;
  std::optional<engine::MaterialPropertyBlock> propBlock;  // made on first use
  std::vector<engine::Ref<engine::MeshRenderer>> renderers;
  float outlineWidth = 1.f;  // the shader's "_Outline" value while shown
  bool alive = true;         // cleared once the outline is shown: the watch then ends
  bool deacivateOnStart = true;

  // "_Outline" 0 on material 0 of every renderer.
  void Deactivate();

 protected:
  void Start() override;

 private:
  static engine::Routine Watch(engine::Ref<OutlineActivatorByDistance> self);
  void CheckDistance();
  void SetOutline(float width);
  bool warnedNoLevel_ = false;
};

}  // namespace quiver
