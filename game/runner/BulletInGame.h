#pragma once
// A flying arrow: a pooled physics body that carries one magazine bullet and an arrow visual.
// Made from the flying-arrow template and pooled by ObjectPoolerBullet. In flight it finds its
// targets by a line cast over each physics step's travel and by its trigger and collision
// contacts, and asks what it touched (or a parent of it) for IHittable and IStickable.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "game/runner/BulletInMagazine.h"
#include "game/common/IStickable.h"

namespace engine {
class Collider;
class Rigidbody;
}

namespace quiver {

class BulletMergeVisual;
class ScaleDown;

class BulletInGame : public engine::Behaviour {
 public:
  // Arrow tuning shared by every arrow (the scene's global values).
  inline static float bulletSpeed = 30.f;        // units a second
  inline static float bulletMaxLifetime = 5.f;   // seconds of flight
  inline static float bulletScaleDuration = 1.f; // seconds of the grow-in
  inline static float bulletInGameScale = 1.f;   // in the run
  inline static float bulletEndGameScale = 1.f;  // in every other state
  // Grow-in scale share (0..1) over its normalised time.
  inline static engine::AnimationCurve bulletScaleCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);

  engine::Ref<engine::Rigidbody> rb;  // the arrow's rigid body
  std::vector<engine::Ref<engine::Collider>> cols;  // the arrow's own colliders
  engine::Ref<ScaleDown> scaleDown;   // shrink at the end of a stuck lifetime
  // A child that carries the visual and is the arrow's pivot; its local position at creation.
  engine::Ref<engine::Transform> arrowParent;
  engine::Vector3 arrowParentPos0;
  engine::Vector3 arrowParentStuckLocalPos;      // where the pivot slides once stuck
  float arrowParentStuckLocalPosDuration = 0.4f;  // seconds of that slide
  engine::Ref<engine::Transform> arrowParentTarget;  // the holder's pivot before the shot
  engine::Ref<BulletMergeVisual> visual;
  engine::Vector3 targetScale = engine::Vector3::one();  // the arrow's full scale
  bool didShoot = false;
  bool didDamage = false;  // spent
  bool isStuck = false;
  engine::Ref<engine::Rigidbody> attachedRb;  // the body it stuck to; none before it sticks
  float aliveTime = 0.f;
  float lifetime = 1.f;  // bulletMaxLifetime from every Init; the target's lifetime once stuck
  bool scaleDownOnDestroy = false;
  engine::Event<> onStick;  // run when the arrow sticks
  bool speedOverridden = false;
  float overridenSpeed = 10.f;
  engine::Ref<engine::GameObject> object2destroyOnDisable;
  bool postPipeArrow = false;  // the arrow has come out of a pipe
  bool isPetArrow = false;
  float petSizeMultiplier = 1.f;
  engine::Vector3 lastPos;  // position at the previous physics step
  int enemyLayerMask = engine::Physics::DefaultRaycastLayers;  // what the line cast can hit
  // Layers the trigger and collision contacts react to (the contact relays' filters).
  int triggerLayerMask = engine::Physics::AllLayers;
  int collisionLayerMask = engine::Physics::AllLayers;
  bool didBulletFollow = false;

  std::shared_ptr<BulletInMagazine> BulletTemplate() const { return bulletTemplate_; }
  void SetBulletTemplate(std::shared_ptr<BulletInMagazine> bullet) { bulletTemplate_ = std::move(bullet); }
  engine::Rigidbody* GetAttachedRb() const { return attachedRb.get(); }
  void SetPostPipe(bool newState) { postPipeArrow = newState; }
  bool GetPostPipe() const { return postPipeArrow; }

  // Prepares a pooled arrow for the holder: kinematic, the tier's visual, scale for the state and
  // modes, then grows in on `newArrowParentTarget`. Without an entry only the lifetime, pivot and
  // target are set and the arrow keeps no visual.
  void Init(std::shared_ptr<BulletInMagazine> magazineBullet, engine::Transform* newArrowParentTarget);
  // For a ring arrow of a multiple-boss shot, made under the shot arrow: the tier's visual and
  // scale, already shot; it moves out to `newLocalOffset` from the shot arrow (sooner and faster
  // the closer the boss) and then flies on along its forward axis.
  void InitAsMultipleBossArrow(std::shared_ptr<BulletInMagazine> magazineBullet, engine::Transform* newArrowParentTarget,
                               engine::Vector3 newLocalOffset, std::function<void()> newOnStick);
  // For the pet: its own visual, no grow-in.
  void InitFromPet(std::shared_ptr<BulletInMagazine> magazineBullet, BulletMergeVisual* bulletVisual);
  // Puts the arrow `d` along `newDir` from `newPos` (d the distance to its own pivot child), looking
  // along newDir with world up.
  void SetPositionPivotingArrowParent(engine::Vector3 newPos, engine::Vector3 newDir);
  // Launches it at bulletSpeed (or the overridden speed). A multiple-boss shot has the camera follow
  // it (slowing time) until it sticks or ends, and makes its rings of arrows around it.
  void Shoot(engine::Vector3 forwardDir, bool multipleBoss, std::function<void()> newOnStick);
  // Takes back an arrow that was never shot: visual back, the body pooled 0.04 s later.
  void CleanDestroy();
  // Gives the visual back to the arrow-visual pool; nothing without a visual (or a pool).
  void ReturnVisual();
  // Rigid-body interpolation off, then back to the flying-arrow pool.
  void ReturnBullet();
  // Visual back and body pooled at once, whatever return was pending (an owner about to go).
  void ReturnNow();
  // The normalised velocity; zero below 0.00001 or without a body.
  engine::Vector3 GetVelocityDirection() const;
  void SetLifetime(float newLifetime) { lifetime = newLifetime; }
  void SetSpeed(float newSpeed) {
    overridenSpeed = newSpeed;
    speedOverridden = true;
  }
  // An object of the template at the arrow as its child at localPosition, hidden when the arrow is
  // disabled.
  void AddObject(const std::string& templateName, engine::Vector3 localPosition);
  // Back to a flying arrow: not spent, not stuck, colliders on.
  void ResetStuck();

  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  enum class Road { LineCast, Collision, Trigger };
  void HandleContact(Road road, engine::Collider* touched, engine::Vector3 pos, engine::Vector3 normal);
  void StickTo(Road road, IStickable* stickable, engine::Collider* touched, engine::Vector3 pos,
               engine::Vector3 normal, bool keepWithEnemy, class IArrowTarget* enemy);
  void Finish(bool spent);
  void StartBulletFollow();
  void EndBulletFollow();
  void MakeRings(const std::function<void()>& newOnStick);
  // The tier's visual on the pivot, its flags for the entry's tags and the trail; the scale for the
  // state and modes into targetScale.
  void TakeTierVisual();
  static engine::Routine OffsetRoutine(engine::Ref<BulletInGame> self, uint64_t use, engine::Vector3 offset);
  // Ring arrows still riding on this one leave it (keeping their pose) before it is pooled.
  void ReleaseRings();
  void ScheduleReturn();
  void StopDead();
  void SetCollidersEnabled(bool on);
  // Colliders on and each back to the trigger setting it was made with: a pooled arrow comes back
  // with them disabled by a stick or turned to triggers by a collision.
  void RestoreColliders();
  float StateScale() const;

  std::shared_ptr<BulletInMagazine> bulletTemplate_;
  bool growing_ = false;
  bool growOnTarget_ = true;  // the grow-in keeps the arrow on the holder's pivot (not a ring arrow)
  std::vector<engine::Ref<BulletInGame>> rings_;  // ring arrows made under this one
  engine::RoutineHandle offsetRoutine_;
  float growTimer_ = 0.f;
  bool sliding_ = false;
  float slideTimer_ = 0.f;
  engine::Vector3 slideFrom_;
  bool passThrough_ = false;  // ends the contact without stopping the arrow
  uint64_t generation_ = 0;   // bumped by every Init, so a late return of an earlier use is dropped
  bool returnPending_ = false;
  std::vector<bool> colsTrigger0_;  // each collider's trigger setting at creation
};

}  // namespace quiver
