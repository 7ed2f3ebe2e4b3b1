/*
 * Plays a prepared list of offsets on top of a start value. PunchOffsets and ShakeOffsets build
 * such lists up front, Startup reads the start value, and Render adds the interpolated offset to
 * it. Random draws happen only while a shake list is built, so playback of a finished list is
 * repeatable.
 */
#include "engine/tween/OffsetTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

namespace engine {
namespace {

// At least two entries are needed because the last is the zero that returns to the start. For
// example, 0.5 seconds at vibrato 10 gives 5.
int SwingCount(float duration, int vibrato) {
  const int perSecond = std::max(1, vibrato);
  return std::max(2, Mathf::RoundToInt(static_cast<float>(perSecond) * std::max(duration, 0.0f)));
}

}  // namespace

OffsetTweener::OffsetTweener(Getter getter, Setter setter, std::vector<Vector3> offsets, float duration)
    : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), offsets_(std::move(offsets)) {
  // OffsetAt indexes the list without checking for empty, so it must hold at least one entry.
  if (offsets_.empty()) offsets_.push_back(Vector3::zero());
}

Vector3 OffsetTweener::OffsetAt(float eased) const {
  const float count = static_cast<float>(offsets_.size());
  const float s = Mathf::Clamp01(eased) * count;
  // At eased = 1, s equals the count, so the index is held at the last entry and f becomes 1. With
  // 4 offsets, eased 0.625 gives s = 2.5: halfway from offsets[1] to offsets[2].
  const int i = std::min(static_cast<int>(s), static_cast<int>(offsets_.size()) - 1);
  const float f = Mathf::Clamp01(s - static_cast<float>(i));
  const Vector3 from = i == 0 ? Vector3::zero() : offsets_[static_cast<size_t>(i - 1)];
  return Vector3::LerpUnclamped(from, offsets_[static_cast<size_t>(i)], f);
}

bool OffsetTweener::Startup() {
  if (!getter_ || !setter_) {
    Log::Warning("Tween: an offset tween needs both a getter and a setter");
    Deactivate();
    return false;
  }
  start_ = getter_();
  return true;
}

void OffsetTweener::Render(int, float, bool, bool) {
  if (TargetLost()) return;
  setter_(start_ + OffsetAt(Eased(LoopProgress())));
}

std::vector<Vector3> OffsetTweener::PunchOffsets(Vector3 punch, float duration, int vibrato, float elasticity) {
  elasticity = Mathf::Clamp01(elasticity);
  const int swings = SwingCount(duration, vibrato);
  std::vector<Vector3> offsets;
  offsets.reserve(static_cast<size_t>(swings));
  for (int i = 0; i < swings - 1; ++i) {
    // With 5 swings the strengths are 1, 0.8, 0.6 and 0.4, then the closing zero. Odd entries
    // point backwards and are also scaled by elasticity.
    const float strength = static_cast<float>(swings - i) / static_cast<float>(swings);
    offsets.push_back(i % 2 == 0 ? punch * strength : -punch * (elasticity * strength));
  }
  offsets.push_back(Vector3::zero());
  return offsets;
}

std::vector<Vector3> OffsetTweener::ShakeOffsets(Vector3 strength, float duration, int vibrato, float randomness,
                                                 bool fadeOut) {
  randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
  const int swings = SwingCount(duration, vibrato);
  Random& random = Random::Default();
  std::vector<Vector3> offsets;
  offsets.reserve(static_cast<size_t>(swings));
  Vector3 direction = random.NextOnUnitSphere();
  for (int i = 0; i < swings - 1; ++i) {
    if (i > 0) {
      // Roughly the opposite way, turned by up to `randomness` degrees about a random axis.
      Vector3 axis = Vector3::Cross(direction, random.NextOnUnitSphere());
      // The cross product vanishes when the random vector is nearly parallel to the direction.
      // World up replaces it, and if the direction is vertical too, the right axis is used, so a
      // usable axis is normalized below.
      if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(direction, Vector3::up());
      if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::right();
      direction = Quaternion::AngleAxis(random.NextFloat(-randomness, randomness), axis.normalized()) * -direction;
    }
    const float fade = fadeOut ? static_cast<float>(swings - i) / static_cast<float>(swings) : 1.0f;
    offsets.push_back(Vector3::Scale(direction, strength) * fade);
  }
  offsets.push_back(Vector3::zero());
  return offsets;
}

}  // namespace engine
