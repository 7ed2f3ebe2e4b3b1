#pragma once
// A noise shaker for the camera: each started shake fades in, then out, and pushes its object's
// local pose off its rest pose by smooth noise scaled by the shake's magnitude. Put it on the
// object that should shake (the camera's child), whose local pose at creation is the rest pose.
// Runs on scaled time: a paused game holds the shake.
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace quiver {

struct CameraShakeInstance {
  float magnitude = 0.f;  // noise amplitude at full strength
  float roughness = 0.f;  // noise speed: how fast the shake changes direction
  float fadeInDuration = 0.f;   // seconds
  float fadeOutDuration = 0.f;  // seconds
  engine::Vector3 positionInfluence;  // per-axis scale of the offset into position
  engine::Vector3 rotationInfluence;  // per-axis scale of the offset into Euler degrees
  float elapsed = 0.f;
  float tick = 0.f;          // noise phase
  float noiseSeed = 0.f;

  // 0..1: rises over the fade-in, then falls over the fade-out.
  float Strength() const;
  bool Finished() const { return elapsed >= fadeInDuration + fadeOutDuration; }
};

class CameraShaker : public engine::Behaviour {
 public:
  static constexpr engine::Vector3 DefaultPosInfluence() { return {0.15f, 0.15f, 0.15f}; }
  static constexpr engine::Vector3 DefaultRotInfluence() { return {1.f, 1.f, 1.f}; }

  // The scene's shaker: the most recently enabled one that is still active; none without one.
  static CameraShaker* Instance();

  // Starts one shake with the default influences.
  void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
  void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                 engine::Vector3 posInfluence, engine::Vector3 rotInfluence);

  // Every shake started, in order, as it was asked for (elapsed 0).
  const std::vector<CameraShakeInstance>& started() const { return started_; }
  int activeShakeCount() const { return static_cast<int>(shakes_.size()); }
  engine::Vector3 positionOffset() const { return posOffset_; }
  engine::Vector3 rotationOffset() const { return rotOffset_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  std::vector<CameraShakeInstance> shakes_;
  std::vector<CameraShakeInstance> started_;
  engine::Vector3 restPosition_;
  engine::Quaternion restRotation_;
  engine::Vector3 posOffset_;
  engine::Vector3 rotOffset_;
  uint32_t seedCounter_ = 1;
};

}  // namespace quiver
