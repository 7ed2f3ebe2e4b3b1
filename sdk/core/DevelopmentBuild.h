#pragma once
// Marks an object that exists for developers only: in a player build (no QUIVER_DEVELOPER) the
// object destroys itself when it starts, so it never shows; a developer build keeps it.
#include "engine/scene/Component.h"

namespace brisvane {

class DevelopmentBuild final : public engine::Component {
 protected:
  void Start() override;
};

}  // namespace brisvane
