/*
 * Keeps a list of running shakes and, late in each frame, sums their noise into one offset from
 * the rest pose. Enabled shakers sit in a shared list, from which callers get the newest active
 * one. Disabling a shaker drops its shakes and restores the rest pose.
 */
#include "core/feedback/CameraShaker.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

using namespace engine;

namespace quiver {

namespace {

// Stack of enabled shakers; the last live one answers Instance().
std::vector<Ref<CameraShaker>>& Enabled() {
  static std::vector<Ref<CameraShaker>> enabled;
  return enabled;
}

float Hash(int n) {
  uint32_t h = static_cast<uint32_t>(n) * 374761393u + 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits fit a float exactly; 0 maps to -1 and the largest value to 1.
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF) * 2.f - 1.f;
}

// Smooth 1D value noise in [-1, 1].
float Noise(float x) {
  const float fl = std::floor(x);
  const int i = static_cast<int>(fl);
  const float t = x - fl;
  // Eases t with zero slope at both ends, so the noise has no kinks at whole numbers; t 0.25 gives
  // about 0.156.
  const float s = t * t * (3.f - 2.f * t);
  return Hash(i) + (Hash(i + 1) - Hash(i)) * s;
}

}  // namespace

// With both fades at 0.6, elapsed 0.3 and 0.9 each give about 0.5. A zero fade-in skips the first
// branch and starts at full strength.
float CameraShakeInstance::Strength() const {
  if (elapsed < fadeInDuration) return fadeInDuration > 0.f ? elapsed / fadeInDuration : 1.f;
  const float out = elapsed - fadeInDuration;
  if (fadeOutDuration <= 0.f) return 0.f;
  return Mathf::Clamp01(1.f - out / fadeOutDuration);
}

CameraShaker* CameraShaker::Instance() {
  auto& list = Enabled();
  // Destroyed shakers are dropped first, so the loop below can dereference every entry.
  std::erase_if(list, [](const Ref<CameraShaker>& r) { return !r; });
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if ((*it)->isActiveAndEnabled()) return it->get();
  return nullptr;
}

void CameraShaker::Awake() {
  restPosition_ = transform()->localPosition();
  restRotation_ = transform()->localRotation();
}

void CameraShaker::OnEnable() { Enabled().push_back(Ref<CameraShaker>(this)); }

void CameraShaker::OnDisable() {
  std::erase_if(Enabled(), [this](const Ref<CameraShaker>& r) { return !r || r.get() == this; });
  shakes_.clear();
  posOffset_ = rotOffset_ = Vector3::zero();
  transform()->SetLocalPosition(restPosition_);
  transform()->SetLocalRotation(restRotation_);
}

void CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
  ShakeOnce(magnitude, roughness, fadeInTime, fadeOutTime, DefaultPosInfluence(), DefaultRotInfluence());
}

void CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                             Vector3 posInfluence, Vector3 rotInfluence) {
  CameraShakeInstance shake;
  shake.magnitude = magnitude;
  shake.roughness = roughness;
  shake.fadeInDuration = std::max(0.f, fadeInTime);
  shake.fadeOutDuration = std::max(0.f, fadeOutTime);
  shake.positionInfluence = posInfluence;
  shake.rotationInfluence = rotInfluence;
  // A different seed for each shake keeps overlapping shakes from moving in step.
  shake.noiseSeed = static_cast<float>(seedCounter_++) * 101.3f;
  started_.push_back(shake);
  shakes_.push_back(shake);
}

void CameraShaker::LateUpdate() {
  const float dt = Time::deltaTime();
  Vector3 pos, rot;
  for (auto& s : shakes_) {
    s.elapsed += dt;
    s.tick += dt * s.roughness;
    const float amp = s.magnitude * s.Strength();
    // The phase shifts read separate stretches of noise, so the axes do not move alike.
    const Vector3 n{Noise(s.tick + s.noiseSeed), Noise(s.tick + s.noiseSeed + 37.1f),
                    Noise(s.tick + s.noiseSeed + 71.7f)};
    pos += Vector3::Scale(n, s.positionInfluence) * amp;
    rot += Vector3::Scale(n, s.rotationInfluence) * amp;
  }
  // Removed only after being added: a finished shake has strength 0, so dropping it causes no
  // jump.
  std::erase_if(shakes_, [](const CameraShakeInstance& s) { return s.Finished(); });
  posOffset_ = pos;
  rotOffset_ = rot;
  // Built from the rest pose rather than the current one, so offsets never pile up over frames.
  transform()->SetLocalPosition(restPosition_ + pos);
  transform()->SetLocalRotation(restRotation_ * Quaternion::Euler(rot));
}

}  // namespace quiver
