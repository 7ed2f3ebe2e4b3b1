#pragma once
// Follows one animation of the scene's FlipbookBroadcaster by swapping its mesh filter's mesh. It
// subscribes when first active and shows its first mesh at the animation's next frame change.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class FlipbookBroadcaster;

class FlipbookSlave : public engine::Behaviour {
 public:
  engine::Ref<FlipbookBroadcaster> broadcaster;
  int animationIndex = 0;
  engine::Ref<engine::MeshFilter> meshFilter;

  void SetMesh(const std::shared_ptr<engine::Mesh>& newMesh) {
    if (meshFilter) meshFilter->SetSharedMesh(newMesh);
  }

 protected:
  void OnEnable() override;

 private:
  bool firstActivationDone_ = false;
};

}  // namespace quiver
