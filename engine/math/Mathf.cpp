/*
 * Holds the longer scalar routines: list minimum and maximum, wrapping, angles, damping and powers
 * of two. The angle functions rest on Repeat, which brings a difference into one turn before the
 * shorter way round is chosen. They offset the current angle without wrapping the result, so it
 * can lie outside 0 to 360.
 */
#include "engine/math/Mathf.h"

namespace engine {

float Mathf::Min(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  float m = *values.begin();
  for (float v : values) m = v < m ? v : m;
  return m;
}

int Mathf::Min(std::initializer_list<int> values) {
  if (values.size() == 0) return 0;
  int m = *values.begin();
  for (int v : values) m = v < m ? v : m;
  return m;
}

float Mathf::Max(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  float m = *values.begin();
  for (float v : values) m = v > m ? v : m;
  return m;
}

int Mathf::Max(std::initializer_list<int> values) {
  if (values.size() == 0) return 0;
  int m = *values.begin();
  for (int v : values) m = v > m ? v : m;
  return m;
}

float Mathf::Repeat(float t, float length) {
  // A zero length would give NaN (0 * inf); there is nothing to repeat.
  if (!(length > 0.0f)) return 0.0f;
  // Floor makes negative input wrap upwards: -90 with length 360 gives 270. The clamp catches
  // rounding just outside the range, and the result may equal length.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  t = Repeat(t, length * 2.0f);
  // Folds the second half of a double-length cycle back: with length 3, t = 4 gives 3 - |4 - 3| =
  // 2.
  return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // More than half a turn is shorter the other way: from 10 to 350 the difference 340 becomes -20.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
  float delta = Repeat(b - a, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return a + delta * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  // Returns target itself rather than current + delta, which may differ from it by whole turns.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  // A step of no time cannot move (and the spring below is only defined for positive steps).
  if (!(deltaTime > 0.0f)) return current;
  // Keeps the division below away from zero.
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A rational approximation of e^-x, the decay over this step.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  const float originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the gap to maxSpeed * smoothTime is what caps the speed. The working target moves
  // with it, so the real one is kept in originalTo for the overshoot test.
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;

  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;

  // Never pass the target: land on it and stop.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    currentVelocity = 0.0f;
  }
  return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
  // Picks the equivalent of target nearest to current: from 350 to 10 the spring aims at 370, and
  // settles there.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

int Mathf::NextPowerOfTwo(int value) {
  if (value <= 0) return 0;
  // A further doubling would overflow int.
  if (value > (1 << 30)) return 1 << 30;
  int p = 1;
  while (p < value) p <<= 1;
  return p;
}

int Mathf::ClosestPowerOfTwo(int value) {
  if (value <= 0) return 0;
  const int next = NextPowerOfTwo(value);
  if (next < value) return next;  // saturated
  const int prev = next >> 1;
  // 5 is 1 from 4 and 3 from 8, so it gives 4; 6 is 2 from both and goes up to 8. For value 1,
  // prev is 0 and next is kept.
  return (prev > 0 && value - prev < next - value) ? prev : next;
}

}  // namespace engine
