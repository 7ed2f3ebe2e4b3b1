/*
 * Supplies the Bullet constraint that locks both frames together; registration and rebuilding come
 * from Joint, whose ApplyParameters does nothing here.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

btTypedConstraint* FixedJoint::CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                const btTransform& frameB) const {
  return new btFixedConstraint(a, b, frameA, frameB);
}

}  // namespace engine
