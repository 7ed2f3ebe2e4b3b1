/*
 * Plays child meshes as frames by switching renderers on and off. StartAnimation rewinds to frame
 * 0 and starts the Flip routine, which waits, hides the current frame and shows the next. Both go
 * through Show, which ignores indices outside the list and renderers that are gone.
 */
#include "core/mechanics/FlipbookAnimation.h"

#include <string>

#include "engine/log/Log.h"

using namespace engine;

namespace quiver {

void FlipbookAnimation::OnEnable() {
  if (beginOnStart) StartAnimation();
}

void FlipbookAnimation::Show(int frame, bool on) {
  if (frame < 0 || frame >= static_cast<int>(meshes.size())) return;
  if (MeshRenderer* renderer = meshes[static_cast<size_t>(frame)].get()) renderer->SetEnabled(on);
}

void FlipbookAnimation::StartAnimation() {
  StopAllRoutines();
  Show(index, false);
  index = 0;
  Show(0, true);
  if (meshes.empty()) return;
  // Written as a negation so that NaN is caught too; frame 0 stays visible.
  if (!(fps > 0.f)) {
    Log::Warning("FlipbookAnimation on '" + name() + "': fps " + std::to_string(fps) + " cannot advance; it holds");
    return;
  }
  waitAmount = 1.f / fps;
  StartRoutine(Flip(), "FlipbookAnimation.Flip");
}

Routine FlipbookAnimation::Flip() {
  while (true) {
    // Sampled before the wait, so clearing `playing` midway still lets the pending flip happen.
    const bool wasPlaying = playing;
    co_await WaitForSeconds{waitAmount};
    if (!wasPlaying || meshes.empty()) continue;
    Show(index, false);
    index = (index + 1) % static_cast<int>(meshes.size());
    Show(index, true);
  }
}

void FlipbookAnimation::FindMeshChildiren() {
  meshes.clear();
  for (MeshRenderer* renderer : GetComponentsInChildren<MeshRenderer>(false)) meshes.emplace_back(renderer);
  for (size_t i = 1; i < meshes.size(); ++i) meshes[i]->SetEnabled(false);
}

}  // namespace quiver
