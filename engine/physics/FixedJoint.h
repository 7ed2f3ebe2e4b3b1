#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Holds this body at its pose relative to the connected body (or the world).
class FixedJoint : public Joint {
 protected:
  btTypedConstraint* CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                      const btTransform& frameB) const override;
};

}  // namespace engine
