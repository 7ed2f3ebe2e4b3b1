#pragma once
// Base of everything that works along a spline computer: followers, positioners. A user works
// within its clip range [clipFrom, clipTo] of the spline's percent; its own "clip percent" runs
// 0..1 over that range. Setting the spline subscribes the user, so it is rebuilt (re-reads its
// spline) after every rebuild of the spline.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/spline/SplineComputer.h"

namespace engine {

class SplineUser : public Behaviour {
 public:
  enum class UpdateMethod { Update, FixedUpdate, LateUpdate };

  // Where the user runs its per-frame work (Run).
  UpdateMethod updateMethod = UpdateMethod::Update;

  ~SplineUser() override;

  // Null when none was set or it has been destroyed.
  SplineComputer* spline() const { return spline_.get(); }
  // Leaves the old spline's subscribers, joins the new one's, and rebuilds.
  void SetSpline(SplineComputer* spline);

  // Spline percents, each clamped to 0..1. The two may be written one at a time in any order: a
  // range written backwards is read from the smaller to the larger.
  double clipFrom() const { return clipFrom_; }
  double clipTo() const { return clipTo_; }
  void SetClipFrom(double percent);
  void SetClipTo(double percent);
  void SetClipRange(double from, double to);
  double clipStart() const { return clipFrom_ < clipTo_ ? clipFrom_ : clipTo_; }
  double clipEnd() const { return clipFrom_ < clipTo_ ? clipTo_ : clipFrom_; }

  // Spline percent -> 0..1 over the clip range, and back.
  double ClipPercent(double splinePercent) const;
  double UnclipPercent(double clipPercent) const;
  // Length of the clip range along the spline (0 without a spline).
  float CalculateLength() const;

  // Re-reads the spline now (the computer calls it after each of its rebuilds).
  void Rebuild();

 protected:
  SplineUser() = default;
  // After the spline or the clip range changed, or the spline rebuilt. The spline may be null.
  virtual void OnSplineRebuilt() {}
  // The per-frame work, at the point chosen by updateMethod; deltaTime in scaled seconds.
  virtual void Run(float deltaTime) { (void)deltaTime; }

  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  Ref<SplineComputer> spline_;
  double clipFrom_ = 0.0;
  double clipTo_ = 1.0;
};

}  // namespace engine
