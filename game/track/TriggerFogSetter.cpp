/*
 * Fog distances jump at once, while the far plane is eased frame by frame in a routine.
 */
#include "game/track/TriggerFogSetter.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Time.h"

namespace quiver {

void TriggerFogSetter::Fire(engine::Collider*) {
  engine::RenderSettings::SetFogStartDistance(newStart);
  engine::RenderSettings::SetFogEndDistance(newEnd);
  if (isChangingClipping) StartRoutine(MoveFar(), "TriggerFogSetter.MoveFar");
}

engine::Routine TriggerFogSetter::MoveFar() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) co_return;
  const float from = camera->farClipPlane();
  float elapsed = 0.f;
  // Halfway through the period, a move from 500 to 1000 stands at 750. A zero or negative period
  // skips the loop, so nothing divides by zero.
  while (elapsed < setPeriod) {
    camera->SetFarClipPlane(from + (newFar - from) * std::clamp(elapsed / setPeriod, 0.f, 1.f));
    co_await engine::NextFrame{};
    camera = engine::Camera::main();
    if (!camera) co_return;
    elapsed += engine::Time::deltaTime();
  }
  camera->SetFarClipPlane(newFar);
}

}  // namespace quiver
