/*
 * Drives a sign by the share of the distance to its end point that is still left. StartFollow
 * fixes the z gap to the player, and Update keeps that gap and turns the remaining share into
 * colour, size and number. Reaching the end point and HitPeople both lead to OnEndFollowing, which
 * settles currentMultiplier and asks a bow for the volley; JumpToGun flies the sign to a bow and
 * delivers the same number. Start has to measure firstDist before any ratio is meaningful.
 */
#include "game/runner/FollowerClimaxNumerator.h"

#include <cmath>

#include "core/base/UtilityRoutines.h"
#include "core/camera/CameraManager.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/common/GameStates.h"
#include "game/levels/LevelMatrixHolder.h"
#include "game/runner/GunChanger.h"
#include "game/runner/PlayerGun.h"
#include "game/runner/PlayerMovementController.h"

using namespace engine;

namespace quiver {

namespace {

// The bow that looses the volley: the lead bow of the line-up, which always lives while the run
// does, else the bow created last.
PlayerGun* VolleyBow() {
  if (GunChanger* changer = GunChanger::I())
    for (const Ref<PlayerGun>& gun : changer->guns)
      if (gun) return gun.get();
  return PlayerGun::Instance.get();
}

void MoveCamera(Transform* to, float duration) {
  CameraManager* cam = CameraManager::I();
  if (!cam || !to) return;
  // The move finishes later, when the target or the camera manager may be gone, so the target is
  // held by Ref and the manager is looked up again.
  Ref<Transform> target(to);
  cam->GoToTransformInDuration(to, duration, [target] {
    if (CameraManager* c = CameraManager::I(); c && target) c->SetBaseTarget(target.get(), true);
  });
}

}  // namespace

void FollowerClimaxNumerator::Awake() { Instance = Ref<FollowerClimaxNumerator>(this); }

void FollowerClimaxNumerator::Start() {
  // An end point placed under the sign stays where it was put while the sign runs.
  if (endPoint && endPoint->parent() == transform()) endPoint->SetParent(nullptr, true);
  if (endPoint) firstDist = endPoint->position().z - transform()->position().z;
  if (meshTransform) {
    // CheckGrow works from these starting values, not from the current ones, so growth does not
    // compound from frame to frame.
    meshScale0 = meshTransform->localScale();
    meshPosition0 = meshTransform->localPosition();
  }
  // Own materials, so colouring this sign colours nobody else.
  if (meshRenderer) meshRenderer->material();
  if (followerRenderer) followerRenderer->material();
  SetGroupCounts();
}

// Without a stored count the player starts at 0. Without a level matrix climaxCountInterval keeps
// the value it had.
void FollowerClimaxNumerator::SetGroupCounts() {
  completedClimaxCount = PlayerPrefs::GetInt(CompletedClimaxCountKey, 0);
  if (LevelMatrixHolder* matrix = LevelMatrixHolder::Instance()) climaxCountInterval = matrix->GetClimaxCountRange(completedClimaxCount);
}

void FollowerClimaxNumerator::StartFollow(Transform* playerTransfrom) {
  if (isUsed || !playerTransfrom) return;
  isUsed = true;
  playerTransform = Ref<Transform>(playerTransfrom);
  // With the sign at z 30 and the player at z 20 the gap is 10, and Update places the sign 10
  // ahead each frame.
  zOffset = transform()->position().z - playerTransfrom->position().z;
  pulse_ = Tweens::PunchScale(transform(), Vector3::one() * scaleBumpAmount, scaleBumpLoopDuration, 10, 1.f);
  pulse_.SetLoops(-1);
  isTriggered = true;
  if (onMoveObject) onMoveObject->SetActive(true);
}

void FollowerClimaxNumerator::Update() {
  if (!isTriggered || !playerTransform) return;
  Vector3 p = transform()->position();
  p.z = playerTransform->position().z + zOffset;
  transform()->SetPosition(p);
  CheckNewDistRatio();
}

// Runs from 1 at the start to 0 at the end point and turns negative beyond it. With firstDist 40
// and 10 left it gives 0.25.
float FollowerClimaxNumerator::DistRatio() const {
  if (!endPoint) return 0.f;
  const float a = endPoint->position().z - transform()->position().z;
  // A sign placed on its end point has no stretch: it counts as reached.
  return std::abs(firstDist) > Mathf::Epsilon ? a / firstDist : (a > 0.f ? 1.f : 0.f);
}

// With a maximum of 8, ratio 1 gives 1, ratio 0.5 gives floor(4.5) = 4 and ratio 0 gives 8.
// Rounding down means the maximum is shown only at the end point itself, as ratio 0.1 still gives
// 7.
int32_t FollowerClimaxNumerator::MultiplierFor(float ratio) const {
  const float m = static_cast<float>(maxNumberOnNumerator);
  return static_cast<int32_t>(std::floor(m + (1.f - m) * Mathf::Clamp01(ratio)));
}

void FollowerClimaxNumerator::CheckNewDistRatio() {
  const float a = endPoint ? endPoint->position().z - transform()->position().z : 0.f;
  const float ratio = DistRatio();
  CheckColor(ratio);
  // A sign without an end point has a = 0, so its stretch ends on the first update with the full
  // multiplier.
  if (a <= 0.f) {
    isTriggered = false;
    for (const Ref<ParticleSystem>& ps : bestScoreParticles)
      if (ps) {
        ps->Stop();
        ps->Clear();
        ps->Play();
      }
    // Read before OnEndFollowing sets isEnded. Only a first end made by reaching the end point is
    // stored as completed; one through HitPeople is not.
    const bool first = !isEnded;
    OnEndFollowing(0.f);
    if (first) UpdateCompletedCount();
  }
  // Size and number are still updated on the ending frame, because Update does nothing once
  // isTriggered is false.
  CheckGrow(ratio);
  SetNumeratorText(std::to_string(MultiplierFor(ratio)) + "x");
}

void FollowerClimaxNumerator::CheckColor(float ratio) {
  if (!dynamicColor) return;
  const Color c = colorSpectrumByNumber.Evaluate(Mathf::Clamp01(1.f - ratio));
  if (meshRenderer)
    if (auto m = meshRenderer->material()) m->SetMainColor(c);
  if (followerRenderer)
    if (auto m = followerRenderer->material()) m->SetMainColor(c);
}

void FollowerClimaxNumerator::CheckGrow(float ratio) {
  if (!meshTransform) return;
  // With maxRelativeScale 3, g = 0.5 doubles the starting scale and lifts the mesh by 0.5. Only
  // the scale clamps g; the lift follows the curve even outside 0..1.
  const float g = growingCurve.Evaluate(1.f - ratio);
  meshTransform->SetLocalScale(meshScale0 * (1.f + (maxRelativeScale - 1.f) * Mathf::Clamp01(g)));
  meshTransform->SetLocalPosition(meshPosition0 + Vector3::up() * g);
}

void FollowerClimaxNumerator::SetNumeratorText(const std::string& newText) {
  if (numeratorText) numeratorText->SetText(newText);
}

// Touching the crowd early costs multiplier: halfway along, a maximum of 8 yields 4.
void FollowerClimaxNumerator::HitPeople() { OnEndFollowing(DistRatio()); }

void FollowerClimaxNumerator::OnEndFollowing(float ratio) {
  // A second end (the crowd touched after the end point) would start a volley that waits for a
  // sign that never lands again, keeping the bow from shooting for good.
  if (isEnded) return;
  isEnded = true;
  currentRatio = ratio;
  isTriggered = false;
  pulse_.Kill();
  if (onMoveObject) onMoveObject->SetActive(false);
  // Each ClimaxBoostStart needs a matching ClimaxBoostEnd. It comes from the volley's callback, or
  // directly below when there is no bow to call back.
  if (PlayerMovementController* player = PlayerMovementController::I()) player->ClimaxBoostStart();
  GameStates* states = GameStates::I();
  MoveCamera(climaxCamera ? climaxCamera.get() : (states ? states->climaxCamera.get() : nullptr), runnerToClimaxCamDuration);
  currentMultiplier = MultiplierFor(ratio);
  PlayerGun* bow = VolleyBow();
  if (!bow) {
    if (PlayerMovementController* player = PlayerMovementController::I()) player->ClimaxBoostEnd();
    return;
  }
  Ref<FollowerClimaxNumerator> self(this);
  // The boost ends even if the sign has been destroyed by then. The camera move back needs the
  // sign, which holds the duration and the preferred camera point.
  bow->ClimaxEndShot(currentMultiplier, postClimaxShootCooldown, [self] {
    if (PlayerMovementController* player = PlayerMovementController::I()) player->ClimaxBoostEnd();
    GameStates* machine = GameStates::I();
    if (self)
      MoveCamera(self->camRunner ? self->camRunner.get() : (machine ? machine->camRunner.get() : nullptr),
                 self->climaxToRunnerCamDuration);
  });
}

void FollowerClimaxNumerator::UpdateCompletedCount() {
  // The crowd range is not looked up again here, so climaxCountInterval changes only with the next
  // SetGroupCounts.
  ++completedClimaxCount;
  PlayerPrefs::SetInt(CompletedClimaxCountKey, completedClimaxCount);
}

void FollowerClimaxNumerator::JumpToGun(PlayerGun* playerGun) {
  if (isJumped || !playerGun) return;
  isJumped = true;
  if (onCompleteParticle) onCompleteParticle->SetActive(true);
  StartRoutine(JumpRoutine(Ref<FollowerClimaxNumerator>(this), Ref<PlayerGun>(playerGun)), "Climax jump");
}

// Being static, the routine reaches the sign only through self, which is checked again after each
// wait because sign and bow can vanish between frames.
Routine FollowerClimaxNumerator::JumpRoutine(Ref<FollowerClimaxNumerator> self, Ref<PlayerGun> gun) {
  Transform* body = self->meshTransform ? self->meshTransform.get() : self->transform();
  Ref<Transform> bodyRef(body);
  const float last = self->onJumpLastScaleAmount;
  auto punch = Tweens::PunchScale(body, Vector3::one() * self->onJumpPunchScaleAmount, 0.2f, 10, 1.f);
  punch.OnComplete([bodyRef, last] {
    if (bodyRef) Tweens::Scale(bodyRef.get(), Vector3::one() * last, 0.2f);
  });
  const Vector3 p0 = body->position();
  // A period of 0 skips the loop, so the division by it is never reached and the multiplier is
  // delivered at once.
  for (float e = 0.f; e < self->jumpToGunPeriod; e += Time::deltaTime()) {
    if (!gun || !bodyRef) break;
    const float t = e / self->jumpToGunPeriod;
    // The start stays fixed while the bow's position is read anew each frame, so the sign homes in
    // on a moving bow. With a period of 0.5, e = 0.25 puts it halfway.
    Vector3 p = p0 + (gun->transform()->position() - p0) * Mathf::Clamp01(t);
    p.y += self->flyingHeightCurve.Evaluate(t) * self->jumpHeightOverTarget;
    body->SetPosition(p);
    co_await WaitForEndOfFrame{};
    if (!self) co_return;
  }
  // A lost bow cancels the delivery, whereas a lost mesh only cuts the flight short.
  if (!gun) co_return;
  gun->ClimaxMultiplierCame(self->currentMultiplier);
  if (GameObject* fx = self->onMultiplyParticle.get()) {
    fx->transform()->SetPosition(gun->transform()->position());
    fx->transform()->SetParent(gun->transform(), true);
    fx->SetActive(true);
    Object::Destroy(fx, self->onMultiplyParticleLifetime);
  }
  // Deactivated from the host, not from inside its own routine.
  Ref<GameObject> sign(self->gameObject());
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->WaitUntil([] { return true; }, [sign] {
      if (sign) sign->SetActive(false);
    });
}

}  // namespace quiver
