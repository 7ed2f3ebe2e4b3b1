#pragma once
// A level object's reaction to contact with other such objects, without code of its own: when two
// bodies touch, each runs the handlers whose filters accept its own state and the other's type and
// state. After any reaction the body cools down, or (by default) deactivates for good, with an
// optional deactivation effect and an optional respawn of a fresh copy.
//
// The fresh copy is built from the template the object was made from (`cloneTemplate`, or the
// object's name, which is what Templates::Instantiate names it), since a scene object cannot be
// copied otherwise.
#include <string>
#include <vector>

#include "core/interaction/InteractionBodyHelper.h"
#include "core/interaction/InteractionEffectHandler.h"
#include "core/interaction/InteractionObjectState.h"
#include "core/interaction/InteractionObjectTypes.h"
#include "core/mechanics/DeactivateEffect.h"
#include "core/mechanics/RespawnEffect.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace quiver {

class InteractionBody : public engine::Behaviour {
 public:
  InteractionObjectTypes thisInteractableType = static_cast<InteractionObjectTypes>(0);
  InteractionObjectState _thisInteractableState = InteractionObjectState::Idle;
  float activateDelay = -1.f;  // scaled seconds after creation without reactions; <= 0: none
  bool isTrigger = false;      // reacts to trigger contacts, else to collisions
  bool respawnWhenDeactivated = false;
  float respawnDelay = 1.f;  // scaled seconds from permanent deactivation to respawn
  engine::Ref<RespawnEffect> respawnEffect;
  bool deactivatePermanentlyAfterInteraction = true;
  float activationCooldownAfterInteraction = 0.2f;  // scaled seconds; negative counts as 0
  engine::Ref<InteractionBodyHelper> helper;
  std::vector<InteractionEffectHandler> interactionHandlers;
  bool canInteract = true;
  engine::RoutineHandle activationCooldownRoutine;
  engine::RoutineHandle respawnRoutine;  // the pending respawn call (on the delayed-call host)
  engine::Event<> onPermanentlyDeactivated;
  engine::Ref<DeactivateEffect> permenantlyDeactivateEffect;
  bool activateAtAllCollisions = false;
  engine::Ref<InteractionBody> cloneBody;  // the inactive spare copy used for the respawn
  bool canActivate = true;
  std::string cloneTemplate;  // template of the spare copy; empty: the object's name

  // The reaction step; `otherBody` may be none, `other` is none on trigger contacts.
  void ActivateEffect(InteractionBody* otherBody, const engine::Collision* other);
  bool CanInteract() const { return canInteract && canActivate; }
  void ChangeCanInteract(bool value) { canInteract = value; }
  void ChangeCurrentInteractableState(InteractionObjectState state) { _thisInteractableState = state; }
  InteractionObjectState GetInteractableState() const { return _thisInteractableState; }
  InteractionObjectTypes GetInteractableType() const { return thisInteractableType; }
  InteractionBodyHelper* GetHelper() const { return helper.get(); }
  // Fills helper and permenantlyDeactivateEffect from the same object when they are not set.
  void Initialize();
  // No respawn from now on; a pending one is cancelled.
  void RemoveRespawnAbility();
  virtual void RespawnEffectStart() {}
  // The completion callback of this (copy's) respawn effect.
  virtual void RespawnEffectEnd() {}

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider* other) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  static InteractionBody* BodyOf(engine::Collider* collider, engine::GameObject* object);
  static engine::Routine ActivationCooldownRoutine(engine::Ref<InteractionBody> self, bool permanent);
  void PermanentDeactivation();
  void Respawn();
  void MakeSpareCopy();

  engine::Vector3 scaleBeforeDeactivation_ = engine::Vector3::one();
  bool deactivationEffectPlayed_ = false;
};

}  // namespace quiver
