/*
 * Drives timed lerps of material properties and UI colours, plus an immediate property write.
 * RestartLerp starts a coroutine that evaluates effectCurve once per frame and passes the result
 * to the derived ApplyEffect, which blends from a start value to the target. Start values are read
 * in Awake, so a restarted lerp blends from them and not from what is currently shown. Material
 * writes go through the renderer's property block and leave the shared material as it is.
 */
#include "core/base/CustomDelegate.h"
#include "core/base/UtilityRoutines.h"
#include "core/modules/EffectModuleMaterialPropertyLerp.h"
#include "core/modules/EffectModuleMaterialPropertyLerpColor.h"
#include "core/modules/EffectModuleMaterialPropertyLerpFloat.h"
#include "core/modules/EffectModuleMaterialPropertySet.h"
#include "core/modules/EffectModuleTextColorLerp.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace quiver {

namespace {

// The shared material of slot `index`, or none (with a log line naming the object).
std::shared_ptr<Material> SlotMaterial(Renderer* r, int index, const char* who) {
  if (!r) {
    Log::Error(std::string(who) + ": no target renderer");
    return nullptr;
  }
  const auto& slots = r->sharedMaterials();
  if (index < 0 || index >= static_cast<int>(slots.size()) || !slots[static_cast<size_t>(index)]) {
    Log::Error(std::string(who) + ": " + r->gameObject()->name() + " has no material " + std::to_string(index));
    return nullptr;
  }
  return slots[static_cast<size_t>(index)];
}

// Silent check for the per-frame writes, which would otherwise log every frame. It tests the index
// only, so a slot holding no material still passes.
bool SlotExists(Renderer* r, int index) { return r && index >= 0 && index < r->materialCount(); }

}  // namespace

// Stops the running lerp first, since two coroutines would overwrite each other's value every
// frame.
void EffectModuleMaterialPropertyLerp::RestartLerp() {
  if (lerpRoutine.IsRunning()) StopRoutine(lerpRoutine);
  lerpRoutine = StartRoutine(Lerp(Ref<EffectModuleMaterialPropertyLerp>(this)), "MaterialLerp");
}

// Applies the curve at timer 0 before the first wait, then once per frame; a timer of 0.2 in a
// duration of 0.5 evaluates the curve at 0.4. Holding a Ref lets the loop notice that the module
// was destroyed during a wait.
Routine EffectModuleMaterialPropertyLerp::Lerp(Ref<EffectModuleMaterialPropertyLerp> self) {
  float timer = 0.f;
  while (self && timer <= self->effectDuration) {
    // A zero duration applies the curve's end once rather than dividing by zero.
    const float fraction = self->effectDuration > 0.f ? timer / self->effectDuration : 1.f;
    self->ApplyEffect(self->effectCurve.Evaluate(fraction));
    // While deltaTime is 0 the loop condition 0 <= 0 would keep holding, so a zero duration has to
    // leave here.
    if (self->effectDuration <= 0.f) co_return;
    co_await WaitForEndOfFrame{};
    timer += Time::deltaTime();
  }
}

// --- colour ---

void EffectModuleMaterialPropertyLerpColor::Awake() {
  propBlock = MaterialPropertyBlock{};
  // The first extra renderer is promoted to target and taken off the list, so ApplyEffect does not
  // write to it twice.
  if (!targetRenderer && !rends.empty()) {
    targetRenderer = rends.front();
    rends.erase(rends.begin());
  }
  if (Renderer* r = targetRenderer.get()) r->GetPropertyBlock(propBlock);
  // Read from the target's shared material, not its property block; the renderers in `rends` blend
  // from this same colour.
  if (auto m = SlotMaterial(targetRenderer.get(), targetMatIndex, "EffectModuleMaterialPropertyLerpColor"))
    startColor = m->GetColor(targetPropName);
}

void EffectModuleMaterialPropertyLerpColor::ActivateModule() {
  if (!canDo) return;
  RestartLerp();
  if (!isCooldownActive) return;
  // Closed before the reopening call is scheduled: a delay close to 0 runs at once, and closing
  // afterwards would leave the module shut.
  canDo = false;
  CustomDelegate reopen(this, [this] { canDo = true; });
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(cooldown, reopen);
  else
    canDo = true;  // no host to time the cooldown: rather no cooldown than a module that never runs again
}

void EffectModuleMaterialPropertyLerpColor::ApplyEffect(float lerpVal) {
  // Curve values outside 0 to 1 are cut off, so an overshoot of 1.2 shows the plain target colour.
  const float t = Mathf::Clamp01(lerpVal);
  const Color color = startColor + (targetColor - startColor) * t;
  auto write = [&](Renderer* r) {
    if (!SlotExists(r, targetMatIndex)) return;
    // Fetched again for each renderer so that other properties already set on its slot are carried
    // over.
    r->GetPropertyBlock(propBlock, targetMatIndex);
    propBlock.SetColor(targetPropName, color);
    r->SetPropertyBlock(propBlock, targetMatIndex);
  };
  write(targetRenderer.get());
  for (const auto& r : rends) write(r.get());
}

// --- float ---

void EffectModuleMaterialPropertyLerpFloat::Awake() {
  propBlock = MaterialPropertyBlock{};
  if (Renderer* r = targetRenderer.get()) r->GetPropertyBlock(propBlock);
  if (auto m = SlotMaterial(targetRenderer.get(), targetMatIndex, "EffectModuleMaterialPropertyLerpFloat"))
    startVal = m->GetFloat(targetPropName);
}

void EffectModuleMaterialPropertyLerpFloat::ApplyEffect(float lerpVal) {
  Renderer* r = targetRenderer.get();
  if (!SlotExists(r, targetMatIndex)) return;
  // From 2 to 6, a lerpVal of 0.25 gives 2 + 0.25 * 4 = 3.
  const float value = startVal + Mathf::Clamp01(lerpVal) * (targetVal - startVal);
  r->GetPropertyBlock(propBlock, targetMatIndex);
  propBlock.SetFloat(targetPropName, value);
  r->SetPropertyBlock(propBlock, targetMatIndex);
}

// --- UI colour ---

void EffectModuleTextColorLerp::Awake() {
  if (Graphic* g = graphic.get()) startColor = g->color();
}

void EffectModuleTextColorLerp::ApplyEffect(float lerpVal) {
  // Resolved on each step, so a graphic destroyed during the lerp is skipped.
  if (Graphic* g = graphic.get()) g->SetColor(startColor + (targetColor - startColor) * Mathf::Clamp01(lerpVal));
}

// --- property set ---

void EffectModuleMaterialPropertySet::ActivateModule() {
  Renderer* r = affectedRenderer.get();
  if (!SlotExists(r, targetMatIndex)) {
    Log::Error("EffectModuleMaterialPropertySet: no renderer with material " + std::to_string(targetMatIndex));
    return;
  }
  r->GetPropertyBlock(propBlock, targetMatIndex);
  switch (propertyType) {
    case MaterialEffectsPropertyType::Vector4: propBlock.SetVector(propName, wantedVector4Val); break;
    case MaterialEffectsPropertyType::Float: propBlock.SetFloat(propName, wantedFloatVal); break;
    case MaterialEffectsPropertyType::Color: propBlock.SetColor(propName, wantedColorVal); break;
  }
  r->SetPropertyBlock(propBlock, targetMatIndex);
}

}  // namespace quiver
