#pragma once
// A pickup that waits hidden inside something (an enemy group's drop, a hex block, a roll reward)
// until it is released; it then falls, or in the shooting phase homes in on the player, and gives
// coins, a bow tier or the pet when the player touches it, once.
#include <cstdint>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRef.h"

namespace quiver {

class PlayerCollectible : public engine::Behaviour {
 public:
  enum class CollectibleType : int32_t { Currency = 0, Gun = 1, Pet = 2 };

  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::Collider> col;
  CollectibleType currentType = CollectibleType::Currency;
  int32_t intField = 10;  // coins for Currency, the bow tier for Gun
  bool enabledOnStart = false;
  bool IsActive = false;
  bool didActivate = false;
  std::vector<engine::Ref<engine::GameObject>> objsToOpenOnRelease, objsToCloseOnCollect, objsToOpenOnCollect;
  float collectDelay = 1.f;
  float collectVelocity = 5.f;
  float releaseTime = 0.f;
  bool endGame = false;
  engine::Ref<engine::Transform> particleHolder;
  engine::Ref<engine::Transform> bumpingT;
  engine::Vector3 bumpTargetLocalPos{0.f, 0.3f, 0.f};
  float bumpDuration = 0.8f;
  engine::AnimationCurve bumpCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  float hitCooldown = 0.2f;
  bool canHit = true;
  // Replayed for a coin pickup taken in the shooting phase (the player's effect).
  engine::Ref<engine::GameObject> collectParticleFPS;

  void Release();
  void Hit();
  void GetCollected();
  void OnTriggerEnter(engine::Collider* other) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::TweenRef tween_;
};

}  // namespace quiver
