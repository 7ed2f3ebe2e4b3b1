/*
 * Runs a container's modules and then its listeners, either directly or from a delayed call that
 * first checks that the container still exists.
 */
#include "core/modules/EffectModulesContainer.h"

#include "core/base/UtilityRoutines.h"
#include "engine/log/Log.h"

namespace quiver {

void EffectModulesContainer::Activate(bool oneTime) {
  if (!delayedCall) {
    ActivateIgnoreDelay(oneTime);
    return;
  }
  UtilityRoutines* host = UtilityRoutines::I();
  if (!host) {
    engine::Log::Error("EffectModulesContainer.Activate: no UtilityRoutines host; delayed effects dropped");
    return;
  }
  // Captured by value next to a raw `this`: the watch outlives the container and has to be tested
  // before `this` is touched.
  std::weak_ptr<const void> alive = life_.Watch();
  host->DelayedCall(delay, CustomDelegate([this, alive, oneTime] {
                      if (!alive.expired()) ActivateIgnoreDelay(oneTime);
                    }));
}

void EffectModulesContainer::ActivateIgnoreDelay(bool oneTime) {
  const auto list = modules;  // a module may change the list it was called through
  for (const auto& module : list)
    if (EffectModule* m = module.get()) m->ActivateModule();
  if (!onActivate.Empty()) onActivate.Invoke();
  if (oneTime) onActivate.Clear();
}

}  // namespace quiver
