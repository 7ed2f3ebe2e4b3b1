#pragma once
// A dartboard: stuck arrows count towards its capacity and set it wobbling; once full (or when
// the player runs into it) it jumps onto the belt, rides to the door station ahead and hands over
// its arrows as charge. Every stuck arrow goes back to the arrow pools when the board is done.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/common/IPlayerCollectable.h"
#include "game/common/IStickable.h"
#include "game/track/LocalParticlePool.h"

namespace quiver {

class BulletInGame;
class DartBoardMovement;
class ProgressedPowerupDoorHolder;

class ProgressivePowerupDartboard : public engine::Behaviour, public IStickable, public IPlayerCollectable {
 public:
  float arrowCapasity = 100.f;
  int32_t arrowMultiplier = 1;
  engine::Ref<engine::Text> countBoard;  // its parent is the counter plate
  engine::Ref<engine::GameObject> hitParticle;
  engine::Ref<LocalParticlePool> hitParticlePool;
  bool useHitParticlePool = false;
  engine::Ref<engine::Transform> onCollectStartPositionReferance;
  bool autofindDoorHolder = true;
  engine::Ref<ProgressedPowerupDoorHolder> progressedPowerupDoorHolder;
  engine::Ref<engine::Transform> onCollectTargetPositionReferance;
  float speedInConveyorBelt = 8.f;
  engine::Ref<engine::Transform> oscilationHubTrf;  // the board's first child
  engine::Ref<engine::Transform> targetMeshTrf;     // the hub's first child
  int32_t arrowCount = 0;
  int32_t orderedArrowCount = 0;
  bool collected = false;
  std::vector<engine::Ref<engine::Collider>> colliders;
  engine::Ref<DartBoardMovement> dartBoardMovement;
  std::vector<engine::Ref<BulletInGame>> arrowsCollected;
  engine::Ref<engine::Transform> maxDistanceReferance;
  float maxDistanceFromCenter = 1.f;
  // Compared with squared distances, so it holds the square of the reference's offset.
  float maxSqrDistanceFromCenter = 1.f;
  float maxOscilationPositionAmplitude = 0.1f;
  float maxOscilationRotationAmplitude = 30.f;
  float baseOscilationFrequency = 3.f;
  float oscilationDampingRatio = 0.1f;
  float waveK = 0.f;
  bool isOscilating = false;
  float oscilationElapsedTime = 0.f;
  engine::Vector3 targetTrfPosition0;
  engine::Quaternion targetTrfRotation0;
  bool initialized = false;
  bool usePredefinedOrder = true;
  float radiussStep = 0.3f;
  int arrowPerRadius = 6;
  bool isCompleted = false;
  bool filledAll = false;
  engine::Ref<engine::GameObject> checkmark;
  std::function<void()> onCompleteExtra;
  bool isReady = true;
  bool hideNumerator = false;

  StickType GetStickType() override { return StickType::Parent; }
  void Stick(BulletInGame* arrow, engine::Rigidbody* stuckRb, engine::Vector3 stickPos, engine::Vector3 stickNormal) override;
  float GetBulletLifetime() override { return 1000.f; }
  bool ScaleDownOnDestroy() override { return true; }
  void GetCollected() override;

  void SetReady(bool newState);
  void DestroyMovement();
  void StartOscilation();
  void EndOscilatingImmediately();
  void UpdateCountText();
  // Ring slot of order number n while the board holds `count` arrows: radius and angle (degrees).
  static void RingSlot(int n, int count, int arrowPerRadius, float radiussStep, float& radius, float& angle);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void CheckCapacity();
  void PutInOrder(BulletInGame* arrow);
  void CheckInCircle(BulletInGame* arrow);
  void OnHitReaction(BulletInGame* arrow);
  void Leave();
  void Deliver();
};

}  // namespace quiver
