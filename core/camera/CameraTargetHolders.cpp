/*
 * Registers base and look target holders with the camera manager as they wake, so the manager must
 * exist by then: a holder that finds none only logs a warning. An activated base holder can also
 * carry its base target along behind another transform.
 */
#include "core/camera/CameraBaseTargetHolder.h"
#include "core/camera/CameraLookTargetHolder.h"
#include "core/camera/CameraManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace quiver {

void CameraBaseTargetHolder::Awake() {
  if (CameraManager* rig = CameraManager::I())
    rig->AddBaseTargetHolder(this);
  else
    Log::Warning("CameraBaseTargetHolder: no active camera rig to register " + gameObject()->name() + " with");
}

void CameraBaseTargetHolder::Activate() {
  // Taken before the object is toggled: base z -10 and target z 2 give -12, so a target at z 7
  // later puts the base at -5.
  if (saveOffsetAtActivation && baseTarget && targetT) offset = baseTarget->position() - targetT->position();
  isActive = true;
  gameObject()->SetActive(false);
  gameObject()->SetActive(true);
}

void CameraBaseTargetHolder::FixedUpdate() {
  if (!isActive || !saveOffsetAtActivation || !baseTarget || !targetT) return;
  baseTarget->SetPosition(targetT->position() + offset);
}

void CameraLookTargetHolder::Awake() {
  if (CameraManager* rig = CameraManager::I())
    rig->AddLookTargetHolder(this);
  else
    Log::Warning("CameraLookTargetHolder: no active camera rig to register " + gameObject()->name() + " with");
}

}  // namespace quiver
