#pragma once
// A physical coin: thrown, then after a delay sucked up to the screen's coin counter and credited
// once when it arrives (to the in-level coins while a level is under way, else to the total).
#include <cstdint>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"

namespace quiver {

class BumpGeneric;
class ScalingUp;

class CrazyMoney : public engine::Behaviour {
 public:
  int32_t gainMoney = 10;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<ScalingUp> scalingUp;
  engine::Ref<BumpGeneric> suckBump;
  float scaleDelay = 1.f;
  engine::Vector3 targetScale = engine::Vector3::one() * 0.3f;
  float scaleDur = 0.3f;
  engine::AnimationCurve scaleCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::Vector2 suckedSpeedRange{10.f, 40.f};
  float suckedSpeedDuration = 1.f;
  float startSuckedTime = 0.f;
  // Where it flies: this transform when set, else 4 units before the main camera under the screen
  // point `counterScreenPoint` (the coin counter; the recipe sets it).
  engine::Ref<engine::Transform> collectTarget;
  engine::Vector2 counterScreenPoint{0.9f, 0.95f};  // share of the screen width and height
  engine::Event<CrazyMoney*> onMoneyDied;

  bool IsSucking() const { return isSucking_; }
  void Init(engine::Vector3 vel, float newDelay);
  virtual void GetSucked();
  virtual void GetCollected();
  engine::Vector3 TargetPoint() const;

 protected:
  void FixedUpdate() override;
  void StartSuck(bool bump);
  bool isSucking_ = false;
  bool collected_ = false;  // credited once, whatever calls it again

 private:
  static engine::Routine ScaleRoutine(engine::Ref<CrazyMoney> self);
  engine::RoutineHandle scaleRoutine_;
};

}  // namespace quiver
