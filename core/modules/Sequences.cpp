/*
 * Schedules sequence units on the shared delayed-call host, in real or scaled time, and activates
 * their modules or switches their objects when the delay ends. Each DelayedActivate call schedules
 * a separate step, and a step whose unit is gone by then does nothing.
 */
#include "core/base/CustomDelegate.h"
#include "core/base/UtilityRoutines.h"
#include "core/modules/ActivateSequenceUnit.h"
#include "core/modules/EffectModuleSequenceUnit.h"
#include "engine/log/Log.h"

using namespace engine;

namespace quiver {

namespace {
// Schedules `call` on the shared host; a unit that is gone by then is skipped.
void Schedule(bool unscaled, float delay, std::weak_ptr<const void> alive, std::function<void()> call) {
  UtilityRoutines* host = UtilityRoutines::I();
  if (!host) {
    Log::Error("Sequence: no UtilityRoutines host; the scheduled step is dropped");
    return;
  }
  // Both captures are copies because the delegate outlives this function. `call` holds a raw
  // pointer to its unit, hence the test before it runs.
  CustomDelegate guarded([alive, call] {
    if (!alive.expired()) call();
  });
  if (unscaled)
    host->DelayedCallRealtime(delay, guarded);
  else
    host->DelayedCall(delay, guarded);
}
}  // namespace

void EffectModuleSequenceUnit::DelayedActivate(bool unscaled) {
  Schedule(unscaled, activateDelay, life_.Watch(), [this] { ActivateAll(); });
}

void EffectModuleSequenceUnit::ActivateAll() {
  // Iterates over a copy, since an activated module may change affectedModules.
  const auto list = affectedModules;
  for (const auto& m : list)
    if (m) m->ActivateModule();
}

void ActivateSequenceUnit::DelayedActivate(bool unscaled) {
  Schedule(unscaled, activateDelay, life_.Watch(), [this] { ActivateAll(); });
}

void ActivateSequenceUnit::ActivateAll() {
  // With `deactivate` set the scheduled step switches the objects off, otherwise on.
  for (const auto& o : affectedObjects)
    if (o) o->SetActive(!deactivate);
}

void ActivateSequenceUnit::DeactivateAll() {
  for (const auto& o : affectedObjects)
    if (o) o->SetActive(false);
}

}  // namespace quiver
