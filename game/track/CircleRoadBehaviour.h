#pragma once
// A rotating platform that carries the enemies standing on it, starting two seconds after the
// merge board publishes its arrows' damage.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class CircleRoadBehaviour : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> rotatingPlatform;
  float rotateSpeed = 50.f;
  bool rotating = false;
  engine::Vector3 enemyFinderSize{10.f, 4.f, 10.f};
  int enemyMask = ~0;
  std::vector<engine::Ref<engine::Transform>> enemyTransforms;
  std::vector<engine::Vector3> enemyFirstRelativePositions;
  float currentAngle = 0.f;
  engine::Quaternion rotation0;

  // Finds the enemies on the platform and starts turning.
  void Init();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace quiver
