/*
 * Hands the scene's start event to Brisvane::Initialize, which runs start-up as a routine.
 */
#include "sdk/core/BrisvaneBootstrap.h"

#include "sdk/core/Brisvane.h"

namespace brisvane {

void BrisvaneBootstrap::Start() { Brisvane::Initialize(); }

}  // namespace brisvane
