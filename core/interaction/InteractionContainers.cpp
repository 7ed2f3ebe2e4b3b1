/*
 * Fires one reaction of an interaction body. The handler's filters decide whether it fires; if so,
 * the other body and the contact go to the interaction container, and the effect container
 * follows. The interaction container runs its modules at once or after a delay, then raises its
 * own event.
 */
#include "core/base/UtilityRoutines.h"
#include "core/interaction/InteractionBody.h"
#include "core/interaction/InteractionEffectHandler.h"
#include "core/interaction/InteractionModulesContainer.h"
#include "engine/log/Log.h"

using namespace engine;

namespace quiver {

void InteractionModulesContainer::Activate(InteractionBody* body, const Collision* other, bool oneTime) {
  if (!delayedCall) {
    ActivateIgnoreDelay(body, other, oneTime);
    return;
  }
  UtilityRoutines* host = UtilityRoutines::I();
  if (!host) {
    Log::Error("InteractionModulesContainer.Activate: no UtilityRoutines host; delayed modules dropped");
    return;
  }
  // A container destroyed during the wait expires this token, and the callback returns before
  // touching `this`. hadBody separates a call made without a body, which still runs with none,
  // from one whose body has died since.
  std::weak_ptr<const void> alive = life_.Watch();
  Ref<InteractionBody> bodyRef(body);
  const bool hadBody = body != nullptr;
  host->DelayedCall(delay, CustomDelegate([this, alive, bodyRef, hadBody, oneTime] {
                      if (alive.expired()) return;
                      if (hadBody && !bodyRef) return;  // the other body is gone: nothing to act on
                      ActivateIgnoreDelay(bodyRef.get(), nullptr, oneTime);
                    }));
}

void InteractionModulesContainer::ActivateIgnoreDelay(InteractionBody* body, const Collision* other, bool oneTime) {
  // Iterating a copy keeps the loop valid if a module changes `modules` while it runs.
  const auto list = modules;
  for (const auto& module : list)
    if (InteractionModule* m = module.get()) m->ActivateModule(body, other);
  if (!onActivate.Empty()) onActivate.Invoke();
  if (oneTime) onActivate.Clear();
}

bool InteractionEffectHandler::TryActivate(InteractionObjectState thisInteractableState, InteractionBody* otherBody,
                                           const Collision* other) {
  if (!interactionFilters) {
    Log::Error("interactionFilters is null");
    return false;
  }
  bool passed = false;
  // The loop goes on after a pass, so an absent filter further down is still logged. An empty
  // list, or no other body, leaves passed false.
  for (const auto& filter : *interactionFilters) {
    if (!filter) {
      Log::Error("filter is null");
      continue;
    }
    if (!otherBody) continue;
    if (filter->IsValidFilter(thisInteractableState, otherBody->GetInteractableType(),
                              otherBody->GetInteractableState()))
      passed = true;
  }
  if (!passed) return false;
  return ForceActivate(otherBody, other);
}

bool InteractionEffectHandler::ForceActivate(InteractionBody* otherBody, const Collision* other) {
  // Passing false keeps the onActivate listeners for the next firing.
  if (interactionModulesToActivate) interactionModulesToActivate->Activate(otherBody, other, false);
  if (effectModulesToActivate) effectModulesToActivate->Activate(true);
  return true;
}

}  // namespace quiver
