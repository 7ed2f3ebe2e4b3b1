/*
 * Decides at compile time whether Start destroys its object or does nothing.
 */
#include "sdk/core/DevelopmentBuild.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace brisvane {

void DevelopmentBuild::Start() {
#if !QUIVER_DEVELOPER
  engine::Object::Destroy(gameObject());
#endif
}

}  // namespace brisvane
