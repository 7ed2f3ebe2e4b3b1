#pragma once
// A pole that stuck arrows set turning: each adds angular speed by its momentum, the speed runs
// down, and the pole turns through a fixed total angle; its share turned drives its subscribers.
#include <vector>

#include "core/mechanics/AsymmetricalBump.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/common/IStickable.h"
#include "game/track/IPercentageGiver.h"

namespace quiver {

class StickableRotatingPoleTarget;

class StickableRotatingPole : public engine::Behaviour, public IStickable, public IPercentageGiver {
 public:
  bool rightSideOpen = true;
  engine::Ref<engine::Transform> turningTransform;
  float lastAngle = 360.f;
  engine::Vector3 axis = engine::Vector3::up();
  float oneUnitMomentumAngularVelocity = 90.f;
  float angularVelocityDecreaseEverySecond = 90.f;
  float bulletLifetime = 5.f;
  std::vector<engine::Ref<StickableRotatingPoleTarget>> poleTargets;
  float angleLeft = 360.f;
  std::vector<engine::Ref<engine::GameObject>> maxObjs;
  engine::Ref<AsymmetricalBump> maxBump;
  float currentAngularVelocity = 0.f;
  engine::Event<> onFinish;

  StickType GetStickType() override { return StickType::Parent; }
  void Stick(BulletInGame* arrow, engine::Rigidbody* stuckRb, engine::Vector3 stickPos, engine::Vector3 stickNormal) override;
  float GetBulletLifetime() override { return bulletLifetime; }
  bool ScaleDownOnDestroy() override { return true; }
  float GetPercentage() override { return lastAngle > 0.f ? (lastAngle - angleLeft) / lastAngle : 1.f; }
  // A component subscriber is held by a handle and dropped once it is gone.
  void AddSubscriber(IPercentageSubscriber* subscriber) override;
  bool didFinish() const { return didFinish_; }

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  struct Subscriber {
    engine::Ref<engine::Component> owner;
    bool owned = false;
    IPercentageSubscriber* subscriber = nullptr;
  };
  std::vector<Subscriber> subscribers_;
  bool didFinish_ = false;
};

}  // namespace quiver
