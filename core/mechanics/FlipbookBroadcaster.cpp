/*
 * Drives many mesh-swapping objects from one frame counter. Update turns elapsed time into whole
 * frames, and each animation takes the counter modulo its own length; at 10, lists of 4 and 6
 * meshes show frames 2 and 4. A mesh is sent to the subscribers only when that frame changes.
 */
#include "core/mechanics/FlipbookBroadcaster.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/mechanics/FlipbookSlave.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

using namespace engine;

namespace quiver {

void FlipbookBroadcaster::FlipbookAnimationBroadcastable::Subscribe(FlipbookSlave* newSlave) {
  Unsubscribe(newSlave);
  slaves.emplace_back(newSlave);
}

void FlipbookBroadcaster::FlipbookAnimationBroadcastable::Unsubscribe(FlipbookSlave* exSlave) {
  std::erase_if(slaves, [exSlave](const Ref<FlipbookSlave>& s) { return s.get() == exSlave; });
}

void FlipbookBroadcaster::FlipbookAnimationBroadcastable::UpdateMeshes(const std::shared_ptr<Mesh>& newMesh) {
  currentMesh = newMesh;
  // Walking backwards lets a dead entry be erased without shifting the ones still to be visited.
  for (size_t i = slaves.size(); i-- > 0;) {
    if (FlipbookSlave* slave = slaves[i].get())
      slave->SetMesh(newMesh);
    else
      slaves.erase(slaves.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void FlipbookBroadcaster::Awake() { Instance = Ref<FlipbookBroadcaster>(this); }

void FlipbookBroadcaster::OnEnable() {
  // The period is computed once, so later changes to FPS have no effect. A non-positive FPS keeps
  // the default of 1, which also keeps Update from dividing by zero.
  if (firstActivationDone_) return;
  firstActivationDone_ = true;
  if (FPS > 0)
    framePeriod = 1.f / static_cast<float>(FPS);
  else
    Log::Warning("FlipbookBroadcaster: FPS " + std::to_string(FPS) + " is not positive; one frame a second");
}

FlipbookBroadcaster::FlipbookAnimationBroadcastable* FlipbookBroadcaster::Animation(int animationIndex) {
  if (animationIndex < 0 || animationIndex >= static_cast<int>(flipbookAnimations.size())) {
    Log::Warning("FlipbookBroadcaster: no animation " + std::to_string(animationIndex));
    return nullptr;
  }
  // Points into the vector, so it holds only until flipbookAnimations is resized.
  return &flipbookAnimations[static_cast<size_t>(animationIndex)];
}

void FlipbookBroadcaster::SubscribeAnimation(int animationIndex, FlipbookSlave* slave) {
  if (auto* animation = Animation(animationIndex)) animation->Subscribe(slave);
}

void FlipbookBroadcaster::UnsubscribeAnimation(int animationIndex, FlipbookSlave* slave) {
  if (auto* animation = Animation(animationIndex)) animation->Unsubscribe(slave);
}

void FlipbookBroadcaster::Update() {
  timeCounter += Time::deltaTime();
  const float frames = std::floor(timeCounter / framePeriod);
  if (frames >= 1.f) {
    timeCounter = 0.f;  // the remainder is dropped
    // A long stall advances several frames at once: 0.07 s at 30 FPS gives 2. The cap is applied
    // while the value is still a float, because converting one too large for the integer type is
    // undefined.
    const long long advanced = static_cast<long long>(std::min(frames, static_cast<float>(kFrameWrap)));
    currentFrameIndex = static_cast<int>((currentFrameIndex + advanced) % kFrameWrap);
  }
  for (FlipbookAnimationBroadcastable& animation : flipbookAnimations) {
    if (animation.frameMeshes.empty()) continue;
    const int frame = currentFrameIndex % static_cast<int>(animation.frameMeshes.size());
    animation.currentFrame = frame;
    // lastFrame starts at -1, so the first update always sends a mesh.
    if (frame == animation.lastFrame) continue;
    animation.lastFrame = frame;
    animation.UpdateMeshes(animation.frameMeshes[static_cast<size_t>(frame)]);
  }
}

}  // namespace quiver
