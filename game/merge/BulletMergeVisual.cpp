/*
 * Switches the parts of a pooled arrow visual on and off and tints its renderers. Awake sets the
 * parts that depend on the game phase, while later calls from the owner choose the idle or hold
 * look, start one of three bumps and toggle effects. Missing parts are skipped, so a visual may
 * carry just some of them.
 */
#include "game/merge/BulletMergeVisual.h"

#include "core/mechanics/AsymmetricalBump.h"
#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/common/GameStates.h"
#include "game/merge/MergeController.h"

using namespace engine;

namespace quiver {

namespace {
void Show(const std::vector<Ref<GameObject>>& objects, bool on) {
  for (const auto& o : objects)
    if (o) o->SetActive(on);
}
}  // namespace

void BulletMergeVisual::Awake() {
  if (fireObj) fireObj->SetActive(false);
  GameStates* states = GameStates::I();
  // Without a GameStates object the phase counts as NONE, so the merge-only parts stay hidden.
  const auto state = states ? states->CurrentState : GameStates::State::NONE;
  const bool merge = state == GameStates::State::Merge;
  for (const auto& r : shadowRends)
    if (r) r->SetShadowCastingMode(merge ? ShadowCastingMode::On : ShadowCastingMode::Off);
  Show(onlyMergeObjs, merge);
  if (onlyMergeAnimator) onlyMergeAnimator->SetEnabled(merge);
  // The top-tier mark also shows in MergeToCollect, where the other merge-only parts are off.
  if (maxObj) maxObj->SetActive(isMax && (merge || state == GameStates::State::MergeToCollect));
}

void BulletMergeVisual::ApplyLook(bool hold) {
  for (const auto& r : shadowRends)
    if (r) r->SetShadowCastingMode(hold ? ShadowCastingMode::Off : ShadowCastingMode::On);
  MergeController* input = MergeController::I();
  const std::string name = input ? input->bulletVisualPropName : MergeController::kDefaultPropName;
  const int index = input ? input->bulletVisualMaterialIndex : 0;
  const Color color = input ? (hold ? input->bulletVisualHoldColor : input->bulletVisualIdleColor)
                            : (hold ? MergeController::kDefaultHoldColor : MergeController::kDefaultIdleColor);
  for (const auto& r : rends) {
    if (!r) continue;
    // One block serves all renderers; it is filled and applied to each in turn at the same
    // material index.
    propBlock.SetColor(name, color);
    r->SetPropertyBlock(propBlock, index);
  }
}

void BulletMergeVisual::ToIdle() { ApplyLook(false); }
void BulletMergeVisual::ToHold() { ApplyLook(true); }

void BulletMergeVisual::StopAllBumps() {
  for (const auto* bump : {&spawnBump, &mergeBump, &relocateBump})
    if (*bump) (*bump)->Stop();
}

void BulletMergeVisual::Init() {
  // Stopping all three first keeps an earlier bump from running alongside the new one.
  StopAllBumps();
  if (spawnBump) spawnBump->Activate();
  // Brings back loop particles that an effect hid during earlier use; the effect objects
  // themselves are left as they are.
  ResetLoopParticles();
}

void BulletMergeVisual::Merge() {
  StopAllBumps();
  if (mergeBump) mergeBump->Activate();
}

void BulletMergeVisual::Relocate() {
  StopAllBumps();
  if (relocateBump) relocateBump->Activate();
}

void BulletMergeVisual::SetEffect(const Ref<GameObject>& obj, bool on) {
  if (!obj) return;
  obj->SetActive(on);
  // Switching off doesn't restore the particles: after SetFire(true) and SetFire(false) they stay
  // hidden until ResetLoopParticles runs. A missing effect object returns earlier and leaves them
  // untouched.
  if (on) CloseLoopParticles();
}

void BulletMergeVisual::SetFire(bool on) { SetEffect(fireObj, on); }
void BulletMergeVisual::SetFrost(bool on) { SetEffect(frostObj, on); }
void BulletMergeVisual::SetLightning(bool on) { SetEffect(lightningObj, on); }
void BulletMergeVisual::SetDoubled(bool on) { SetEffect(doubleFeedback, on); }
void BulletMergeVisual::SetTrippled(bool on) { SetEffect(tripleFeedback, on); }

void BulletMergeVisual::SetLevelTextObj(bool on) {
  if (levelTextObj) levelTextObj->SetActive(on);
}

void BulletMergeVisual::Stick() { Show(closeOnStickObjs, false); }
void BulletMergeVisual::ResetLoopParticles() { Show(loopParticles, true); }
void BulletMergeVisual::CloseLoopParticles() { Show(loopParticles, false); }

}  // namespace quiver
