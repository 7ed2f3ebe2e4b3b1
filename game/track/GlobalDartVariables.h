/*
 * Holds one set of dart tuning values and publishes it through the static Instance, which is set
 * in Awake and emptied on destruction, so readers must cope with an empty reference outside that
 * span.
 */
#pragma once
// Dart tuning shared by every dartboard and dart column of the level.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class GlobalDartVariables : public engine::Behaviour {
 public:
  inline static engine::Ref<GlobalDartVariables> Instance;

  bool usePredefinedOrder = true;
  float radiussStep = 0.3f;
  int arrowPerRadius = 6;
  float postHitRotatePeriod = 0.3f;
  float postHitRotateAngle = 50.f;
  engine::Vector3 postHitTranslation{0.f, -0.5f, 0.5f};
  float onCompleteDartJumpAmount = 0.5f;
  float numeratorScaleDownDuration = 0.3f;
  float numeratorScaleDownDelay = 0.3f;

 protected:
  void Awake() override { Instance = engine::Ref<GlobalDartVariables>(this); }
  void OnDestroy() override {
    // A later Awake may have replaced Instance, and destroying the older component must not clear
    // the newer one.
    if (Instance.get() == this) Instance = {};
  }
};

}  // namespace quiver
