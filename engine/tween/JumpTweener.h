#pragma once
// A tween that carries a position to an end value (eased) while hopping `numJumps` times along
// world up, each hop a parabola `jumpPower` high at its top. The hops are spread evenly over the
// raw (uneased) time, and the last one lands on the end value.
#include <functional>

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

class JumpTweener final : public Tween {
 public:
  using Getter = std::function<Vector3()>;
  using Setter = std::function<void(Vector3)>;

  JumpTweener(Getter getter, Setter setter, Vector3 endValue, float jumpPower, int numJumps, float duration);

  Vector3 startValue() const { return start_; }
  Vector3 endValue() const { return end_; }

 protected:
  bool Startup() override;
  void Render(int, float, bool, bool) override;

 private:
  Getter getter_;
  Setter setter_;
  Vector3 endInput_;
  float jumpPower_;
  int numJumps_;
  Vector3 start_;
  Vector3 end_;
};

}  // namespace engine
