/*
 * Keeps keyframes sorted by time, with no two at the same time, and evaluates the curve between
 * them by cubic Hermite interpolation. SetKeys, AddKey and MoveKey uphold that order; the binary
 * searches need it, and the divisions by time differences need distinct times. Evaluate maps a
 * time outside the keys back into their range by the wrap mode, then EvaluateInside finds the
 * segment and blends its two ends.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Any mode other than Loop and PingPong holds the end value.
bool IsClamp(WrapMode mode) { return mode != WrapMode::Loop && mode != WrapMode::PingPong; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  // Keys without a usable time would break the ordering every lookup relies on.
  keys.erase(std::remove_if(keys.begin(), keys.end(), [](const Keyframe& k) { return !std::isfinite(k.time); }),
             keys.end());
  // The sort is stable so that, of keys sharing a time, the one given first survives the unique
  // below: times 1, 0, 1 with values 5, 2, 9 become 0 and 1 with values 2 and 5.
  std::stable_sort(keys.begin(), keys.end(), ByTime);
  keys.erase(std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
             keys.end());
  keys_ = std::move(keys);
}

Keyframe AnimationCurve::operator[](int index) const {
  if (index < 0 || index >= length()) return {};
  return keys_[static_cast<std::size_t>(index)];
}

int AnimationCurve::AddKey(const Keyframe& key) {
  if (!std::isfinite(key.time)) return -1;
  const auto it = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
  // A time that is already taken is refused and the existing key stays as it is.
  if (it != keys_.end() && it->time == key.time) return -1;
  const auto index = it - keys_.begin();
  keys_.insert(it, key);
  return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) {
  const int index = AddKey(Keyframe(time, value));
  // A lone key has no neighbour to take a slope from, so it keeps the tangents it was built with.
  if (index < 0 || keys_.size() < 2) return index;
  // Smooth tangent: the mean of the slopes to the neighbours (the one slope at an end).
  const std::size_t i = static_cast<std::size_t>(index);
  float slope;
  if (i == 0) {
    slope = (keys_[1].value - keys_[0].value) / (keys_[1].time - keys_[0].time);
  } else if (i + 1 == keys_.size()) {
    slope = (keys_[i].value - keys_[i - 1].value) / (keys_[i].time - keys_[i - 1].time);
  } else {
    const float left = (keys_[i].value - keys_[i - 1].value) / (keys_[i].time - keys_[i - 1].time);
    const float right = (keys_[i + 1].value - keys_[i].value) / (keys_[i + 1].time - keys_[i].time);
    // A key (1, 2) added between (0, 0) and (3, 4) has slopes 2 and 1, so its tangent is 1.5. The
    // neighbours' tangents are not recomputed.
    slope = 0.5f * (left + right);
  }
  keys_[i].inTangent = keys_[i].outTangent = slope;
  return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  Keyframe moved = key;
  const float oldTime = keys_[static_cast<std::size_t>(index)].time;
  // The key is taken out before the search below, so its own old time doesn't count as taken.
  keys_.erase(keys_.begin() + index);
  const bool taken = std::any_of(keys_.begin(), keys_.end(), [&](const Keyframe& k) { return k.time == moved.time; });
  // The old time was unique and has just been freed, so AddKey can't refuse the key. The returned
  // index may differ from the one passed in, since the key may pass its neighbours.
  if (taken || !std::isfinite(moved.time)) moved.time = oldTime;
  return AddKey(moved);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_.front().value;
  const float first = keys_.front().time;
  const float last = keys_.back().time;
  if (!(time == time)) return keys_.front().value;  // NaN time: a defined answer, not garbage
  if (time < first || time > last) {
    const WrapMode mode = time < first ? preWrapMode : postWrapMode;
    if (IsClamp(mode)) return time < first ? keys_.front().value : keys_.back().value;
    const float span = last - first;
    const float offset = time - first;
    // With keys from 1 to 3 and time 3.5, the offset is 2.5 and the span 2: Loop gives 1 + 0.5 =
    // 1.5, PingPong runs backwards and gives 1 + 1.5 = 2.5.
    time = first + (mode == WrapMode::Loop ? Mathf::Repeat(offset, span) : Mathf::PingPong(offset, span));
  }
  return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
  // First key strictly after time; the segment is the one before it.
  auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                [](float t, const Keyframe& k) { return t < k.time; });
  if (right == keys_.begin()) return keys_.front().value;
  // The last key's own time ends up here too, as no key lies strictly after it.
  if (right == keys_.end()) return keys_.back().value;
  const Keyframe& k0 = *(right - 1);
  const Keyframe& k1 = *right;

  const float dt = k1.time - k0.time;
  // Tangents are slopes per unit of time, while the blend runs over t from 0 to 1, so they are
  // scaled by the segment's length.
  const float m0 = k0.outTangent * dt;
  const float m1 = k1.inTangent * dt;
  // An infinite tangent marks a step: hold the left value until the next key.
  if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;

  const float t = (time - k0.time) / dt;
  const float t2 = t * t;
  const float t3 = t2 * t;
  // At t = 0 only h00 is 1 and the others are 0; at t = 1 only h01 is, so the curve passes through
  // both keys. At t = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125: values 0 and 10 with flat
  // tangents give 5.
  const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
  const float h10 = t3 - 2.0f * t2 + t;
  const float h01 = -2.0f * t3 + 3.0f * t2;
  const float h11 = t3 - t2;
  return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero below; the curve becomes a single key and valueEnd is not
  // used.
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  // With both inner tangents equal to the slope, the cubic reduces to a straight line.
  const float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, tangent), Keyframe(timeEnd, valueEnd, tangent, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  // Flat tangents make the curve start and stop gently: from 0 to 10, a quarter of the way in
  // gives 1.5625 rather than 2.5.
  return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  // Equal times need no special case here, since SetKeys merges the two keys into one of the same
  // value.
  return AnimationCurve({Keyframe(timeStart, value, 0.0f, 0.0f), Keyframe(timeEnd, value, 0.0f, 0.0f)});
}

}  // namespace engine
