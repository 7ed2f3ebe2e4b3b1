/*
 * Keeps the light registered with the render world while it is enabled, until it is disabled or
 * destroyed.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderWorld.h"

namespace engine {

Light::~Light() {
  if (RenderWorld* world = RenderWorld::Find()) world->Unregister(*this);
}

void Light::OnEnable() { RenderWorld::Current().Register(*this); }

void Light::OnDisable() {
  if (RenderWorld* world = RenderWorld::Find()) world->Unregister(*this);
}

}  // namespace engine
