#pragma once
// One shared frame counter for many mesh-swapping objects: every animation (a list of meshes) sets
// the shared mesh of each subscribed FlipbookSlave when its frame changes. One per scene.
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class FlipbookSlave;

class FlipbookBroadcaster : public engine::Behaviour {
 public:
  struct FlipbookAnimationBroadcastable {
    std::vector<std::shared_ptr<engine::Mesh>> frameMeshes;
    std::shared_ptr<engine::Mesh> currentMesh;
    int currentFrame = 0;
    int lastFrame = -1;
    std::vector<engine::Ref<FlipbookSlave>> slaves;

    // A slave is listed once (moved to the end when it subscribes again).
    void Subscribe(FlipbookSlave* newSlave);
    void Unsubscribe(FlipbookSlave* exSlave);
    // Sets the mesh on every slave, last first, dropping those that no longer exist.
    void UpdateMeshes(const std::shared_ptr<engine::Mesh>& newMesh);
  };

  inline static engine::Ref<FlipbookBroadcaster> Instance;  // set when created

  int currentFrameIndex = 0;  // wraps at kFrameWrap
  int FPS = 30;
  float timeCounter = 0.f;
  float framePeriod = 1.f;  // 1 / FPS once first active
  std::vector<FlipbookAnimationBroadcastable> flipbookAnimations;

  void SubscribeAnimation(int animationIndex, FlipbookSlave* slave);
  void UnsubscribeAnimation(int animationIndex, FlipbookSlave* slave);

  static constexpr int kFrameWrap = 100000;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  FlipbookAnimationBroadcastable* Animation(int animationIndex);
  bool firstActivationDone_ = false;
};

}  // namespace quiver
