#pragma once
// A frame-by-frame animation of child meshes: exactly one renderer of `meshes` is on at a time,
// advancing every 1 / fps scaled seconds while `playing`. Each activation (with beginOnStart)
// restarts it from frame 0 with a single flip routine.
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class FlipbookAnimation : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::MeshRenderer>> meshes;  // the frames
  int index = 0;                                          // the visible frame
  float fps = 30.f;  // read at StartAnimation
  bool playing = true;
  bool beginOnStart = true;
  float waitAmount = 0.f;  // seconds per frame, made at StartAnimation

  void StartAnimation();
  // Editing aid: the renderers of this object and its active children in hierarchy order, all but
  // the first switched off.
  void FindMeshChildiren();

 protected:
  void OnEnable() override;

 private:
  engine::Routine Flip();
  void Show(int frame, bool on);
};

}  // namespace quiver
