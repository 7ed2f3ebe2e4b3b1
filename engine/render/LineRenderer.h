#pragma once
// A polyline through a list of points (the bow string), with widths and colours along it.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
 public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with zero points or drops points from the end; negative counts are taken as 0.
  void SetPositionCount(int count);
  // An index outside the points is refused with a warning (a read gives the zero vector).
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& positions() const { return positions_; }

  float startWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  float widthMultiplier() const { return widthMultiplier_; }
  void SetWidthMultiplier(float multiplier) { widthMultiplier_ = multiplier; }
  Color startColor() const { return startColor_; }
  void SetStartColor(Color color) { startColor_ = color; }
  Color endColor() const { return endColor_; }
  void SetEndColor(Color color) { endColor_ = color; }
  // Points in world space (default) or local to the transform.
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

 private:
  std::vector<Vector3> positions_{Vector3::zero(), Vector3(0.f, 0.f, 1.f)};
  float startWidth_ = 1.f;
  float endWidth_ = 1.f;
  float widthMultiplier_ = 1.f;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
  bool useWorldSpace_ = true;
  bool loop_ = false;
};

}  // namespace engine
