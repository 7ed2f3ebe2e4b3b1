#include "game/merge/BulletMergeVisual.h"

#include "core/mechanics/AsymmetricalBump.h"

using namespace engine;

namespace quiver {

namespace {
void Show(const std::vector<Ref<GameObject>>& objects, bool on) {
  for (const auto& o : objects)
    if (o) o->SetActive(on);
}
}  // namespace

void BulletMergeVisual::StopAllBumps() {
  for (const auto* bump : {&spawnBump, &mergeBump, &relocateBump})
    if (*bump) (*bump)->Stop();
}

void BulletMergeVisual::Init() {
  StopAllBumps();
  if (spawnBump) spawnBump->Activate();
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
