/*
 * Scales the chosen axes along their curves in a routine that Activate starts and Stop ends. Each
 * step turns elapsed time into a fraction of the duration and hands it to Apply. The handle in
 * bumpRoutine keeps a restart from leaving two routines writing the same scale.
 */
#include "core/mechanics/AsymmetricalBump.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

using namespace engine;

namespace quiver {

void AsymmetricalBump::Apply(float u) {
  Vector3 scale = transform()->localScale();
  if (xBumpActive) scale.x = xBumpFirstScale + (xBumpLastScale - xBumpFirstScale) * xBumpCurve.Evaluate(u);
  if (yBumpActive) scale.y = yBumpFirstScale + (yBumpLastScale - yBumpFirstScale) * yBumpCurve.Evaluate(u);
  if (zBumpActive) scale.z = zBumpFirstScale + (zBumpLastScale - zBumpFirstScale) * zBumpCurve.Evaluate(u);
  transform()->SetLocalScale(scale);
}

Routine AsymmetricalBump::Bump(Ref<AsymmetricalBump> self) {
  Vector3 scale = self->transform()->localScale();
  if (self->xBumpActive) scale.x = self->xBumpFirstScale;
  if (self->yBumpActive) scale.y = self->yBumpFirstScale;
  if (self->zBumpActive) scale.z = self->zBumpFirstScale;
  self->transform()->SetLocalScale(scale);
  float timer = 0.f;
  while (timer <= self->duration) {
    // With duration 1 and frames of 0.25 s, u runs 0, 0.25, 0.5, 0.75, 1. A zero duration goes
    // straight to 1 instead of dividing by zero.
    self->Apply(self->duration > 0.f ? timer / self->duration : 1.f);
    co_await WaitForEndOfFrame{};
    // The component may have been destroyed during the wait.
    if (!self) co_return;
    timer += Time::deltaTime();
  }
  // Frames rarely land exactly on the duration, so the end value is set explicitly.
  self->Apply(1.f);
}

void AsymmetricalBump::Activate() {
  if (!gameObject()->activeInHierarchy()) return;
  StopRoutine(bumpRoutine);
  bumpRoutine = StartRoutine(Bump(Ref<AsymmetricalBump>(this)), "AsymmetricalBump");
}

void AsymmetricalBump::Stop() {
  StopRoutine(bumpRoutine);
  bumpRoutine = {};
}

}  // namespace quiver
