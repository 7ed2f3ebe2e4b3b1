#pragma once
// A ribbon left behind a moving object (arrow trails). Headless: the path is recorded each frame
// while emitting: a point is added when the object has moved `minVertexDistance` from the last one,
// and points older than `time` seconds are dropped. Hiding the trail (disable or deactivate) forgets
// the path, so a pooled arrow shown again elsewhere does not draw a streak from its old place.
#include <deque>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer final : public Renderer {
 public:
  float time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds < 0.f ? 0.f : seconds; }
  bool emitting() const { return emitting_; }
  void SetEmitting(bool emitting) { emitting_ = emitting; }
  float minVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float distance) { minVertexDistance_ = distance < 0.f ? 0.f : distance; }
  float startWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  Color startColor() const { return startColor_; }
  void SetStartColor(Color color) { startColor_ = color; }
  Color endColor() const { return endColor_; }
  void SetEndColor(Color color) { endColor_ = color; }
  // Forgets the recorded path (a pooled arrow reused elsewhere must not draw a streak across).
  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const;

  void RenderStep(float dt) override;

 protected:
  void OnDisable() override;

 private:
  struct Point {
    Vector3 position;
    float age;
  };
  std::deque<Point> points_;
  float time_ = 5.f;
  float minVertexDistance_ = 0.1f;
  float startWidth_ = 1.f;
  float endWidth_ = 0.f;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
  bool emitting_ = true;
};

}  // namespace engine
