#pragma once
// The glove's body: while it punches, an enemy it meets dies at once and is thrown.
#include "core/mechanics/CollisionListener.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class PunchingGlove : public engine::Behaviour {
 public:
  engine::Ref<CollisionListener> collisionListener;
  engine::Ref<engine::Transform> forceDirection;
  bool canCollide = true;

  void StartRelease() { canCollide = true; }
  void EndRelease() { canCollide = false; }
  void OnCollision(const engine::Collision& collision);

 protected:
  void Start() override;
};

}  // namespace quiver
