#pragma once
// A tween that moves a Vector3 value through a list of offsets from where it started, in equal
// parts of the loop, straight from one to the next. Punches and shakes are made of these; their
// last offset is zero, so they end exactly on the start value.
#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

class OffsetTweener final : public Tween {
 public:
  using Getter = std::function<Vector3()>;
  using Setter = std::function<void(Vector3)>;

  // The value starts at offset zero and reaches offsets[i] at (i + 1) / offsets.size() of the loop.
  OffsetTweener(Getter getter, Setter setter, std::vector<Vector3> offsets, float duration);

  const std::vector<Vector3>& offsets() const { return offsets_; }
  Vector3 startValue() const { return start_; }
  // The offset at eased progress e (clamped to [0, 1]).
  Vector3 OffsetAt(float eased) const;

  // Punch: a swing to `punch`, back past the start by `elasticity` (0..1) of it, and so on with a
  // falling strength; `vibrato` swings per second of duration (at least 1, at least 2 swings).
  static std::vector<Vector3> PunchOffsets(Vector3 punch, float duration, int vibrato, float elasticity);
  // Shake: swings in random directions, each roughly opposite the last (off by up to `randomness`
  // degrees, 0..180), scaled per axis by `strength`; with fadeOut the strength falls to zero.
  // Draws from the engine's default Random.
  static std::vector<Vector3> ShakeOffsets(Vector3 strength, float duration, int vibrato, float randomness,
                                           bool fadeOut);

 protected:
  bool Startup() override;
  void Render(int, float, bool, bool) override;

 private:
  Getter getter_;
  Setter setter_;
  std::vector<Vector3> offsets_;
  Vector3 start_;
};

}  // namespace engine
