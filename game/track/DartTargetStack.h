#pragma once
// A pile of dartboards of which only the front one takes arrows; when it leaves the others drop
// one place and the new front one becomes ready.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class ProgressivePowerupDartboard;

class DartTargetStack : public engine::Behaviour {
 public:
  struct SubDartTarget {
    engine::Ref<engine::Transform> parent;
    engine::Ref<ProgressivePowerupDartboard> dartboard;
  };
  std::vector<SubDartTarget> targets;
  float onCompleteJumpAmount = 0.4f;
  float onCompleteJumpPeriod = 0.1f;
  float onCompleteFallPeriod = 0.15f;
  float secondJumpAmount = 0.1f;
  float secondJumpPeriod = 0.05f;
  engine::Ref<engine::GameObject> checkObject;

  void ElementCompleted();
  // Rebuilds `targets` from the children in order (skipping one named "Check").
  void FetchChildObjects();

 protected:
  void Start() override;
};

}  // namespace quiver
