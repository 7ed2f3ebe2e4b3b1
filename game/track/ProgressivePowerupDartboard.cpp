/*
 * Counts arrows that hit a board and, once it is collected, carries it to its door station as
 * charge. Stick counts and places each arrow, and CheckCapacity calls GetCollected when the board
 * is full. Leave then plays the exit, and Deliver moves the board along the belt, returns its
 * arrows to the pools, loads the station and destroys the board. Until collection, hits also start
 * a damped swing that Update plays on the mesh and its hub. The collected flag separates the two
 * phases: once it is set, new arrows are turned away and no new swing starts.
 */
#include "game/track/ProgressivePowerupDartboard.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/base/UtilityRoutines.h"
#include "core/pools/ObjectPooler.h"
#include "core/sound/SoundModule.h"
#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/runner/BulletInGame.h"
#include "game/track/CheckObjectReference.h"
#include "game/track/DartBoardMovement.h"
#include "game/track/GlobalDartVariables.h"
#include "game/track/ProgressedPowerupDoorHolder.h"

using namespace engine;

namespace quiver {

namespace {
// Whole values print without a fraction, so 12 gives "12"; others lose their trailing zeros, so
// 2.5 goes from "2.500000" to "2.5".
std::string PlainNumber(float value) {
  if (value == std::floor(value) && std::abs(value) < 1e9f) return std::to_string(static_cast<long long>(value));
  std::string s = std::to_string(value);
  while (!s.empty() && s.back() == '0') s.pop_back();
  return s;
}

// Gives a stuck arrow back to the visual and body pools.
void ReturnArrow(BulletInGame* arrow) {
  if (!arrow) return;
  // Detached first, so that the pooled arrow is no longer a child of a board that Deliver is about
  // to destroy.
  arrow->transform()->SetParent(nullptr, true);
  arrow->ReturnVisual();
  arrow->ReturnBullet();
}
}  // namespace

// Fills in references left empty: the first child becomes the swinging hub, and the hub's first
// child the target mesh. References already set are kept.
void ProgressivePowerupDartboard::Awake() {
  UpdateCountText();
  if (!oscilationHubTrf && transform()->childCount() > 0) oscilationHubTrf = Ref<Transform>(transform()->GetChild(0));
  if (!targetMeshTrf && oscilationHubTrf && oscilationHubTrf->childCount() > 0)
    targetMeshTrf = Ref<Transform>(oscilationHubTrf->GetChild(0));
  if (colliders.empty())
    for (Collider* c : gameObject()->GetComponentsInChildren<Collider>(true)) colliders.emplace_back(c);
  if (!dartBoardMovement) dartBoardMovement = Ref<DartBoardMovement>(GetComponent<DartBoardMovement>());
  if (!hitParticlePool) hitParticlePool = Ref<LocalParticlePool>(gameObject()->GetComponentInChildren<LocalParticlePool>(true));
  useHitParticlePool = static_cast<bool>(hitParticlePool);
  if (Transform* reference = maxDistanceReferance.get()) {
    const Vector3 p = reference->localPosition();
    // Distance in the board's x/z plane, with height ignored. Its square is stored too, so
    // CheckInCircle needs a root only for arrows outside the circle.
    maxDistanceFromCenter = std::hypot(p.x, p.z);
  }
  maxSqrDistanceFromCenter = maxDistanceFromCenter * maxDistanceFromCenter;
  // The rest pose: Update adds the swing to it and EndOscilatingImmediately returns to it, so it
  // has to be captured before any swing.
  if (targetMeshTrf) targetTrfPosition0 = targetMeshTrf->localPosition();
  if (oscilationHubTrf) targetTrfRotation0 = oscilationHubTrf->localRotation();
  initialized = true;
}

// Depends on the stations having registered in their Awake. If none is found, or
// autofindDoorHolder is off, a station assigned beforehand stays in use.
void ProgressivePowerupDartboard::Start() {
  if (ProgressedPowerupDoorHolder* registry = ProgressedPowerupDoorHolder::Instance.get()) {
    ProgressedPowerupDoorHolder* holder = registry->GetRelatedDoorHolder(transform()->position());
    if (holder && autofindDoorHolder) progressedPowerupDoorHolder = Ref<ProgressedPowerupDoorHolder>(holder);
  }
  if (ProgressedPowerupDoorHolder* holder = progressedPowerupDoorHolder.get()) {
    // A start point set beforehand wins, while the target is replaced by the station in any case.
    if (!onCollectStartPositionReferance) onCollectStartPositionReferance = holder->onCollectBeginReference;
    onCollectTargetPositionReferance = Ref<Transform>(holder->transform());
  } else {
    Log::Warning("ProgressivePowerupDartboard: no door station at or ahead of " + name() + "; its charge goes nowhere");
  }
  if (!checkmark)
    if (CheckObjectReference* marker = gameObject()->GetComponentInChildren<CheckObjectReference>(true))
      checkmark = Ref<GameObject>(marker->gameObject());
  Transform* plate = countBoard ? countBoard->transform()->parent() : nullptr;
  if (hideNumerator) {
    if (plate) plate->gameObject()->SetActive(false);
    if (countBoard) countBoard->gameObject()->SetActive(false);
  }
  if (checkmark) checkmark->SetActive(false);
  if (GlobalDartVariables* global = GlobalDartVariables::Instance.get()) {
    // The shared settings replace the board's own. Without them ordered placing is switched off,
    // and arrows stay where they hit, pulled inside the circle if needed.
    usePredefinedOrder = global->usePredefinedOrder;
    radiussStep = global->radiussStep;
    arrowPerRadius = global->arrowPerRadius;
  } else {
    Log::Error("No Global Dart Variables Component At Game Variables Object!");
    usePredefinedOrder = false;
  }
}

void ProgressivePowerupDartboard::UpdateCountText() {
  // Shows what is still missing, never below zero: a capacity of 10 with 12 hits shows 0.
  if (Text* text = countBoard.get()) text->SetText(PlainNumber(std::max(arrowCapasity - static_cast<float>(arrowCount), 0.f)));
}

void ProgressivePowerupDartboard::SetReady(bool newState) {
  isReady = newState;
  for (const auto& c : colliders)
    if (c) c->SetEnabled(newState);
}

void ProgressivePowerupDartboard::DestroyMovement() {
  if (DartBoardMovement* movement = dartBoardMovement.get()) Object::Destroy(movement);
  dartBoardMovement = {};
}

// The hit counts at once, but the arrow is placed 0.02 seconds later when a routine host exists.
// By then the board may be collected or either object gone, so the delayed step tests both
// references.
void ProgressivePowerupDartboard::Stick(BulletInGame* arrow, Rigidbody*, Vector3, Vector3) {
  if (collected) {
    ReturnArrow(arrow);  // a board on its way keeps no more arrows
    return;
  }
  ++arrowCount;
  if (useHitParticlePool && hitParticlePool) hitParticlePool->UseParticle();
  else if (GameObject* particle = hitParticle.get()) {
    // Switched off first so that switching it on takes effect even if it is still active from the
    // last hit.
    particle->SetActive(false);
    particle->SetActive(true);
  }
  // Can collect the board right here. The arrow that filled it is still placed and stored below,
  // so Deliver returns it with the rest.
  CheckCapacity();
  // A hit without an arrow object has counted towards the capacity by now; there is just nothing
  // to place.
  if (!arrow) return;
  Ref<ProgressivePowerupDartboard> self(this);
  Ref<BulletInGame> stuck(arrow);
  auto place = [self, stuck] {
    if (!self || !stuck) return;
    // Comes before placing, because PutInOrder and CheckInCircle work in local coordinates and
    // expect the mesh as parent.
    if (Transform* mesh = self->targetMeshTrf.get()) stuck->transform()->SetParent(mesh, true);
    if (self->usePredefinedOrder) self->PutInOrder(stuck.get());
    else self->CheckInCircle(stuck.get());
    self->OnHitReaction(stuck.get());
  };
  if (UtilityRoutines* host = UtilityRoutines::I()) host->DelayedCall(0.02f, CustomDelegate(this, place));
  else place();
  arrowsCollected.emplace_back(arrow);
}

void ProgressivePowerupDartboard::CheckCapacity() {
  if (collected) return;
  UpdateCountText();
  if (static_cast<float>(arrowCount) >= arrowCapasity && !isCompleted) {
    // Both flags are set before GetCollected, since Leave and Deliver read filledAll to choose the
    // turning exit and the multiplied charge.
    isCompleted = filledAll = true;
    if (checkmark) checkmark->SetActive(true);
    if (countBoard) countBoard->gameObject()->SetActive(false);
    GetCollected();
  }
}

// Turns an order number into a radius and an angle on rings around the centre. The first arrow, or
// a perRadius of zero or less, gives the centre.
void ProgressivePowerupDartboard::RingSlot(int n, int count, int perRadius, float step, float& radius, float& angle) {
  radius = 0.f;
  angle = 0.f;
  if (n <= 1 || count < 2 || perRadius <= 0) return;  // the centre
  // Ring k holds k * perRadius arrows and starts at order number 1 + perRadius * (1 + ... + k - 1);
  // the ring is chosen by the board's count, so arrows of one frame share a ring.
  int k = 1;
  auto start = [perRadius](int ring) { return 1 + perRadius * (ring * (ring - 1) / 2); };
  while (start(k) + k * perRadius < count && k < 1000) ++k;
  radius = static_cast<float>(k) * step;
  // With perRadius 6, ring 1 starts at 1 and ring 2 at 7. Arrow 2 at count 2 gets 1 * 360 / 6 = 60
  // degrees on ring 1; arrow 8 at count 8 gets 1 * 360 / 12 = 30 degrees on ring 2. If n lags
  // behind the count the angle can be negative, which is still a valid place on the ring.
  angle = static_cast<float>(n - start(k)) * 360.f / static_cast<float>(k * perRadius);
}

void ProgressivePowerupDartboard::PutInOrder(BulletInGame* arrow) {
  // Raised on placing, whereas arrowCount rises on the hit, so n can be behind when several arrows
  // strike within the delay.
  const int n = ++orderedArrowCount;
  float radius = 0.f;
  float angle = 0.f;
  RingSlot(n, arrowCount, arrowPerRadius, radiussStep, radius, angle);
  Transform* t = arrow->transform();
  const Vector3 dir = Quaternion::Euler(0.f, angle, 0.f) * Vector3::right();
  // The local height is kept, so an arrow moves across the face without changing how deep it sits.
  const float height = t->localPosition().y;
  t->SetLocalPosition(Vector3(dir.x * radius, height, dir.z * radius));
}

// Arrows inside the circle stay put; others move straight towards the centre until they reach the
// rim. With a radius of 1, a hit at (3, 4) has length 5 and ends at (0.6, 0.8).
void ProgressivePowerupDartboard::CheckInCircle(BulletInGame* arrow) {
  Transform* t = arrow->transform();
  const Vector3 p = t->localPosition();
  const float sqr = p.x * p.x + p.z * p.z;
  if (sqr <= maxSqrDistanceFromCenter) return;
  const float length = std::sqrt(sqr);
  // Reached only when the allowed radius is itself almost zero; it avoids dividing by a tiny
  // length.
  if (length < 0.00001f) {
    t->SetLocalPosition(Vector3(0.f, p.y, 0.f));
    return;
  }
  t->SetLocalPosition(Vector3(p.x / length * maxDistanceFromCenter, p.y, p.z / length * maxDistanceFromCenter));
}

void ProgressivePowerupDartboard::OnHitReaction(BulletInGame* arrow) {
  // Once collected, the mesh belongs to the exit tweens, and a new swing would have Update
  // overwrite its position.
  if (!collected) StartOscilation();
  Transform* t = arrow->transform();
  Ref<Transform> ref(t);
  Tweens::PunchScale(t, Vector3::one() * 0.3f, 0.3f, 10, 1.f);
  Tweens::PunchRotation(t, Vector3(30.f, 0.f, 0.f), 0.3f, 20, 1.f).OnComplete([ref] {
    // Whatever tilt the punch leaves, the arrow settles at -90 degrees about x.
    if (ref) Tweens::LocalRotate(ref.get(), Vector3(-90.f, 0.f, 0.f), 0.2f);
  });
}

void ProgressivePowerupDartboard::StartOscilation() {
  // A hit within 0.2 seconds of the last start only steps back a little, from 0.1 to 0.095, so
  // rapid fire doesn't make the board jump to the start of the wave. Later hits restart at 0.
  oscilationElapsedTime = oscilationElapsedTime < 0.2f ? 0.95f * oscilationElapsedTime : 0.f;
  isOscilating = true;
}

void ProgressivePowerupDartboard::EndOscilatingImmediately() {
  if (targetMeshTrf) targetMeshTrf->SetLocalPosition(targetTrfPosition0);
  if (oscilationHubTrf) oscilationHubTrf->SetLocalRotation(targetTrfRotation0);
  isOscilating = false;
  oscilationElapsedTime = 0.f;
}

void ProgressivePowerupDartboard::Update() {
  if (!isOscilating) return;
  const float t = oscilationElapsedTime + Time::deltaTime();
  oscilationElapsedTime = t;
  const float omega = 2.f * std::numbers::pi_v<float> * baseOscilationFrequency;
  // The swing fades as exp(-ratio * omega * t). With a ratio of 0.1 and 5 swings a second it falls
  // below 0.01 after about 1.5 seconds and the rest pose is restored. With a ratio of zero it
  // doesn't fade and runs until EndOscilatingImmediately is called.
  const float a = std::exp(-oscilationDampingRatio * omega * t);
  if (a < 0.01f) {
    EndOscilatingImmediately();
    return;
  }
  const float wave = std::sin(omega * t + waveK);
  if (targetMeshTrf)
    targetMeshTrf->SetLocalPosition(targetTrfPosition0 + Vector3(0.f, a * maxOscilationPositionAmplitude * wave, 0.f));
  if (oscilationHubTrf)
    oscilationHubTrf->SetLocalRotation(targetTrfRotation0 * Quaternion::Euler(a * maxOscilationRotationAmplitude * wave, 0.f, 0.f));
}

// Also works for a board that is not full: filledAll then stays false, which gives the shorter
// exit and no multiplier. Repeated calls do nothing once collected is set.
void ProgressivePowerupDartboard::GetCollected() {
  if (collected) return;
  // The hook runs while collected is still false, and runs even if Awake has not.
  if (onCompleteExtra) onCompleteExtra();
  collected = true;
  // Before Awake the rest pose is not captured, and resetting the swing below would move the mesh
  // to unset values.
  if (!initialized) return;
  if (SoundModule* sound = SoundModule::Instance.get()) sound->PlayClip(SoundModule::SoundPlayableType::DartComplete, 1.f);
  DestroyMovement();
  for (const auto& c : colliders)
    if (c) c->SetEnabled(false);
  // Puts the mesh back at rest before Leave, so the exit tweens start from a steady pose.
  EndOscilatingImmediately();
  Leave();
}

void ProgressivePowerupDartboard::Leave() {
  const GlobalDartVariables* global = GlobalDartVariables::Instance.get();
  const float rotatePeriod = global ? global->postHitRotatePeriod : 0.3f;
  const float rotateAngle = global ? global->postHitRotateAngle : 50.f;
  const Vector3 translation = global ? global->postHitTranslation : Vector3(0.f, -0.5f, 0.5f);
  const float scaleDownDuration = global ? global->numeratorScaleDownDuration : 0.3f;
  const float scaleDownDelay = global ? global->numeratorScaleDownDelay : 0.3f;
  // The settings are copied into the callback as values, so it doesn't depend on the shared object
  // still existing when the punch ends.
  Ref<ProgressivePowerupDartboard> self(this);
  Tweens::PunchScale(transform(), Vector3::one() * 0.3f, 0.3f, 0, 1.f).OnComplete([self, rotatePeriod, rotateAngle, translation,
                                                                                 scaleDownDuration, scaleDownDelay] {
    if (!self) return;
    if (self->countBoard) self->countBoard->gameObject()->SetActive(false);
    Transform* plate = self->countBoard ? self->countBoard->transform()->parent() : nullptr;
    if (plate) {
      if (self->filledAll && self->checkmark) {
        // Detached in place, so the plate of a full board stays behind and shrinks while the board
        // moves off. It is then only hidden, as it no longer belongs to the board.
        plate->SetParent(nullptr, true);
        Ref<Transform> plateRef(plate);
        Tweens::Scale(plate, 0.01f, scaleDownDuration).SetDelay(scaleDownDelay).OnComplete([plateRef] {
          if (plateRef) plateRef->gameObject()->SetActive(false);
        });
      } else {
        plate->gameObject()->SetActive(false);
      }
    }
    Transform* t = self->transform();
    TweenRef move = Tweens::Move(t, t->position() + translation, rotatePeriod).SetEase(Ease::OutBack);
    if (self->filledAll) {
      Transform* parent = t->parent();
      const Quaternion turn = Quaternion::AngleAxis(rotateAngle, parent ? parent->right() : Vector3::right());
      Tweens::RotateQuaternion(t, turn * t->rotation(), rotatePeriod).SetEase(Ease::InOutCirc).OnComplete([self, move]() mutable {
        // Move and turn last equally long but may not end in the same order. Finishing the move
        // here gives Deliver the final position to start from.
        move.Complete();
        if (self) self->Deliver();
      });
    } else {
      self->Deliver();
    }
  });
}

void ProgressivePowerupDartboard::Deliver() {
  Transform* mesh = targetMeshTrf ? targetMeshTrf.get() : transform();
  const GlobalDartVariables* global = GlobalDartVariables::Instance.get();
  const float jump = global ? global->onCompleteDartJumpAmount : 0.5f;
  const Transform* start = onCollectStartPositionReferance.get();
  const Transform* target = onCollectTargetPositionReferance.get();
  // Takes x and y from the belt's start but keeps the board's own z plus 0.5, so each board lands
  // on the belt level with where it stood.
  const Vector3 landing = start ? Vector3(start->position().x, start->position().y, mesh->position().z + 0.5f)
                                : mesh->position() + Vector3(0.f, 0.f, 0.5f);
  const float targetZ = target ? target->position().z : landing.z;
  // Landing at z 50 with the station at 60 and a speed of 5 takes 2 seconds. A station already
  // passed, or a speed of zero or less, gives 0.
  const float beltTime = speedInConveyorBelt > 0.f ? std::max(targetZ - landing.z, 0.f) / speedInConveyorBelt : 0.f;
  Ref<ProgressivePowerupDartboard> self(this);
  Ref<Transform> meshRef(mesh);
  SequenceRef sequence = Tweens::Sequence();
  sequence.Append(Tweens::Jump(mesh, landing, jump, 1, 0.2f));
  sequence.Append(Tweens::MoveZ(mesh, targetZ, beltTime).SetEase(Ease::Linear));
  sequence.Append(Tweens::Rotate(mesh, Vector3(180.f, 90.f, 0.f), 0.3f));
  sequence.AppendCallback([self, meshRef] {
    if (!self || !meshRef) return;
    // The arrows go back to the pools before the board shrinks and is destroyed, or they would be
    // lost with it.
    for (const auto& arrow : self->arrowsCollected) ReturnArrow(arrow.get());
    self->arrowsCollected.clear();
    // A full board of 10 arrows with a multiplier of 3 loads 30; one collected early with 4 arrows
    // loads just 4.
    if (ProgressedPowerupDoorHolder* holder = self->progressedPowerupDoorHolder.get())
      holder->LoadArrows(self->filledAll ? self->arrowMultiplier * self->arrowCount : self->arrowCount);
    ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::CollectibleCollect, meshRef->position(), Quaternion::identity());
    Tweens::Move(meshRef.get(), meshRef->position() - Vector3::up() * 3.f, 0.3f);
    // Destruction waits for the shrink to end, because the mesh is part of the object being
    // destroyed.
    Tweens::Scale(meshRef.get(), 0.3f, 0.3f).OnComplete([self] {
      if (self) Object::Destroy(self->gameObject());
    });
  });
}

}  // namespace quiver
