#pragma once
// Seedable random numbers: xoshiro128** seeded through splitmix32, with our own mappings to
// ranges, so a seed gives the same sequence on every platform and standard library.
// Not thread-safe; the default instance belongs to the main thread.
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
 public:
  struct State {
    std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    friend constexpr bool operator==(const State&, const State&) = default;
  };

  // Same seed, same sequence.
  explicit Random(std::uint32_t seed = kDefaultSeed) { Seed(seed); }
  void Seed(std::uint32_t seed);
  State GetState() const { return state_; }
  // An all-zero state (which would only ever give zeros) is replaced by the default seed's.
  void SetState(State state);

  // Instance draws (the static shortcuts below use Default()).
  std::uint32_t NextUInt();
  // Integer in [a, b), uniform without bias; a when b <= a.
  int NextInt(int a, int b);
  // Float in [a, b], both ends included (and [b, a] when b < a).
  float NextFloat(float a, float b);
  // Float in [0, 1], both ends included.
  float NextValue();
  Vector2 NextInsideUnitCircle();
  Vector3 NextInsideUnitSphere();
  Vector3 NextOnUnitSphere();
  // Uniformly distributed rotation (unit quaternion).
  Quaternion NextRotation();
  Quaternion NextRotationUniform() { return NextRotation(); }
  // Hue, saturation, value and alpha each drawn from its [min, max]; defaults: any hue, any
  // saturation, any value, opaque.
  Color NextColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                     float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                     float alphaMin = 1.0f, float alphaMax = 1.0f);

  // The process-wide instance. Seeded with kDefaultSeed at start (reproducible runs); the app
  // reseeds it with InitState where variety is wanted.
  static Random& Default();
  static void InitState(std::uint32_t seed) { Default().Seed(seed); }
  static State state() { return Default().GetState(); }
  static void SetDefaultState(State s) { Default().SetState(s); }
  static int Range(int a, int b) { return Default().NextInt(a, b); }
  static float Range(float a, float b) { return Default().NextFloat(a, b); }
  static float value() { return Default().NextValue(); }
  static Vector2 insideUnitCircle() { return Default().NextInsideUnitCircle(); }
  static Vector3 insideUnitSphere() { return Default().NextInsideUnitSphere(); }
  static Vector3 onUnitSphere() { return Default().NextOnUnitSphere(); }
  static Quaternion rotation() { return Default().NextRotation(); }
  static Quaternion rotationUniform() { return Default().NextRotationUniform(); }
  static Color ColorHSV() { return Default().NextColorHSV(); }
  static Color ColorHSV(float hueMin, float hueMax) { return Default().NextColorHSV(hueMin, hueMax); }
  static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax) {
    return Default().NextColorHSV(hueMin, hueMax, saturationMin, saturationMax);
  }
  static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                        float valueMax, float alphaMin = 1.0f, float alphaMax = 1.0f) {
    return Default().NextColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, alphaMin,
                                  alphaMax);
  }

  static constexpr std::uint32_t kDefaultSeed = 0x5EED1234u;

 private:
  State state_;
};

}  // namespace engine
