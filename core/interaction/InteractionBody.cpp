/*
 * Runs a body's interaction handlers on contact, then takes the body out of play for a cooldown or
 * for good. A collision or trigger callback finds the other body and calls ActivateEffect on both;
 * if a handler fires, canInteract is cleared at once and a routine changes the state later.
 * Permanent deactivation may play an effect and schedule Respawn, which switches on the spare copy
 * prepared in Start and switches this object off. Handlers and events can destroy a body, so Ref
 * copies are tested after such calls and after waits.
 */
#include "core/interaction/InteractionBody.h"

#include <algorithm>

#include "core/base/CustomDelegate.h"
#include "core/base/UtilityRoutines.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace quiver {

void InteractionBody::Awake() {
  // canActivate is the start-up gate and is separate from canInteract, the cooldown gate; a
  // reaction needs both.
  canActivate = activateDelay <= 0.f;
  if (activateDelay > 0.f) {
    if (UtilityRoutines* host = UtilityRoutines::I()) {
      host->DelayedCall(activateDelay, CustomDelegate(this, [this] { canActivate = true; }));
    } else {
      Log::Warning("InteractionBody: no UtilityRoutines host; " + gameObject()->name() +
                   " times its activation delay itself");
      // The delay and the body are passed as parameters because a coroutine keeps its parameters
      // in its own frame. Captures would live in the temporary lambda, which is gone by the time
      // the wait ends.
      StartRoutine(
          [](float delay, Ref<InteractionBody> self) -> Routine {
            co_await WaitForSeconds{delay};
            if (self) self->canActivate = true;
          }(activateDelay, Ref<InteractionBody>(this)),
          "ActivateDelay");
    }
  }
  Initialize();
}

void InteractionBody::Start() {
  if (respawnWhenDeactivated && !cloneBody) MakeSpareCopy();
}

void InteractionBody::Initialize() {
  if (!helper) helper = Ref<InteractionBodyHelper>(GetComponent<InteractionBodyHelper>());
  if (!permenantlyDeactivateEffect) permenantlyDeactivateEffect = Ref<DeactivateEffect>(GetComponent<DeactivateEffect>());
}

void InteractionBody::MakeSpareCopy() {
  const std::string name = cloneTemplate.empty() ? gameObject()->name() : cloneTemplate;
  if (!Templates::Has(name)) {
    Log::Error("InteractionBody: no template '" + name + "' to make the spare copy of " + gameObject()->name() +
               " from; it will not respawn");
    return;
  }
  Transform* own = transform();
  GameObject* copy = Templates::Instantiate(name, own->parent());
  if (!copy) return;
  copy->SetActive(false);
  // The copy shares the parent, so local values carry over. They are taken at Start, so the
  // respawn happens where the body began, not where it was deactivated.
  copy->transform()->SetLocalPositionAndRotation(own->localPosition(), own->localRotation());
  copy->transform()->SetLocalScale(own->localScale());
  cloneBody = Ref<InteractionBody>(copy->GetComponent<InteractionBody>());
  if (!cloneBody) Log::Error("InteractionBody: the template '" + name + "' has no interaction body");
}

// Looks on the touched object first, then on the object of the collider's rigidbody, which covers
// a collider on a child of the body. Returns null when neither has one.
InteractionBody* InteractionBody::BodyOf(Collider* collider, GameObject* object) {
  if (object)
    if (auto* body = object->GetComponent<InteractionBody>()) return body;
  if (collider)
    if (Rigidbody* rb = collider->attachedRigidbody()) return rb->gameObject()->GetComponent<InteractionBody>();
  return nullptr;
}

void InteractionBody::OnCollisionEnter(const Collision& collision) {
  if (isTrigger || !canInteract || !canActivate) return;
  InteractionBody* other = BodyOf(collision.collider, collision.gameObject);
  if (other) {
    Ref<InteractionBody> self(this);
    // The other body reacts first. If it fires, its canInteract is already false, so a callback of
    // its own for the same contact returns early.
    other->ActivateEffect(this, &collision);
    if (self) ActivateEffect(other, &collision);
  } else if (activateAtAllCollisions) {
    ActivateEffect(nullptr, &collision);
  }
}

void InteractionBody::OnTriggerEnter(Collider* other) {
  if (!isTrigger || !canInteract || !canActivate || !other) return;
  InteractionBody* body = BodyOf(other, other->gameObject());
  if (!body) return;
  Ref<InteractionBody> self(this);
  // Handlers of the first reaction may destroy either body, so both are tested before the second.
  Ref<InteractionBody> otherRef(body);
  body->ActivateEffect(this, nullptr);
  if (self && otherRef) ActivateEffect(body, nullptr);
}

void InteractionBody::ActivateEffect(InteractionBody* otherBody, const Collision* other) {
  if (!canInteract || !canActivate) return;
  bool fired = false;
  // Every handler is tried, even after one has fired, and all see the state from before the
  // reaction.
  for (auto& handler : interactionHandlers)
    if (handler.TryActivate(_thisInteractableState, otherBody, other)) fired = true;
  if (!fired) return;
  canInteract = false;
  // A cooldown can still be running here if ChangeCanInteract(true) reopened the body early;
  // without the stop, two routines would change the state.
  if (activationCooldownRoutine.IsRunning()) StopRoutine(activationCooldownRoutine);
  activationCooldownRoutine = StartRoutine(
      ActivationCooldownRoutine(Ref<InteractionBody>(this), deactivatePermanentlyAfterInteraction), "Cooldown");
}

Routine InteractionBody::ActivationCooldownRoutine(Ref<InteractionBody> self, bool permanent) {
  // Waiting one physics step leaves the old state in place while the other body's handlers still
  // test it for this contact.
  co_await WaitForFixedUpdate{};
  if (!self) co_return;
  self->_thisInteractableState = InteractionObjectState::Deactivated;
  self->canInteract = false;
  if (permanent) {
    self->PermanentDeactivation();
    co_return;
  }
  co_await WaitForFixedUpdate{};
  co_await WaitForFixedUpdate{};
  if (!self) co_return;
  // With the default 0.2, the body is idle again 0.2 scaled seconds after the third physics step.
  co_await WaitForSeconds{std::max(self->activationCooldownAfterInteraction, 0.f)};
  if (!self) co_return;
  self->_thisInteractableState = InteractionObjectState::Idle;
  self->canInteract = true;
}

void InteractionBody::PermanentDeactivation() {
  _thisInteractableState = InteractionObjectState::Deactivated;
  canInteract = false;
  Ref<InteractionBody> self(this);
  onPermanentlyDeactivated.Invoke();
  if (!self) return;
  // The size the spare copy takes: the body's own before the deactivation effect shrinks it, so
  // the copy's respawn effect grows back to a real size rather than to nothing.
  scaleBeforeDeactivation_ = transform()->localScale();
  deactivationEffectPlayed_ = false;
  if (DeactivateEffect* effect = permenantlyDeactivateEffect.get()) {
    deactivationEffectPlayed_ = true;
    effect->TriggerDeactivationEffect(transform(), {});
  }
  if (respawnWhenDeactivated) {
    if (UtilityRoutines* host = UtilityRoutines::I())
      respawnRoutine = host->DelayedCall(respawnDelay, CustomDelegate(this, [this] { Respawn(); }));
    else
      Log::Error("InteractionBody: no UtilityRoutines host; " + gameObject()->name() + " will not respawn");
  }
}

void InteractionBody::Respawn() {
  respawnRoutine = {};
  InteractionBody* copy = cloneBody.get();
  if (!copy) {
    Log::Error("InteractionBody: " + gameObject()->name() + " has no spare copy to respawn");
    return;
  }
  copy->gameObject()->SetActive(true);
  // Without a deactivation effect the current scale is still valid and is used directly.
  copy->transform()->SetLocalScale(deactivationEffectPlayed_ ? scaleBeforeDeactivation_ : transform()->localScale());
  if (RespawnEffect* effect = copy->respawnEffect.get()) {
    Ref<InteractionBody> copyRef(copy);
    effect->ActivateRespawnEffect(copy->transform(), [copyRef] {
      if (copyRef) copyRef->RespawnEffectEnd();
    });
  }
  gameObject()->SetActive(false);
}

void InteractionBody::RemoveRespawnAbility() {
  respawnWhenDeactivated = false;
  // The pending call runs on the host, so it has to be stopped there and not on this body.
  if (respawnRoutine.IsRunning())
    if (UtilityRoutines* host = UtilityRoutines::I()) host->StopRoutine(respawnRoutine);
  respawnRoutine = {};
}

}  // namespace quiver
