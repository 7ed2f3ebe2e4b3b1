/*
 * Keeps a user joined to one spline and converts between that spline's percents and positions
 * within the user's clip range. A change of spline or of range ends in Rebuild, which hands over
 * to the subclass through OnSplineRebuilt. The three frame callbacks compare updateMethod, so Run
 * happens in just the chosen one.
 */
#include "engine/spline/SplineUser.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

SplineUser::~SplineUser() = default;

void SplineUser::SetSpline(SplineComputer* spline) {
  if (SplineComputer* old = spline_.get(); old && old != spline) old->Unsubscribe(this);
  spline_ = Ref<SplineComputer>(spline);
  if (spline) spline->Subscribe(this);
  Rebuild();
}

void SplineUser::SetClipFrom(double percent) {
  clipFrom_ = std::clamp(percent, 0.0, 1.0);
  Rebuild();
}

void SplineUser::SetClipTo(double percent) {
  clipTo_ = std::clamp(percent, 0.0, 1.0);
  Rebuild();
}

void SplineUser::SetClipRange(double from, double to) {
  clipFrom_ = std::clamp(from, 0.0, 1.0);
  clipTo_ = std::clamp(to, 0.0, 1.0);
  Rebuild();
}

double SplineUser::ClipPercent(double splinePercent) const {
  const double span = clipEnd() - clipStart();
  // An empty range would divide by zero, so it reads as 0. With a range of 0.2 to 0.6, spline
  // percent 0.3 gives 0.1 / 0.4 = 0.25.
  if (span <= 0.0) return 0.0;
  return std::clamp((splinePercent - clipStart()) / span, 0.0, 1.0);
}

double SplineUser::UnclipPercent(double clipPercent) const {
  return clipStart() + (clipEnd() - clipStart()) * std::clamp(clipPercent, 0.0, 1.0);
}

float SplineUser::CalculateLength() const {
  const SplineComputer* s = spline();
  return s ? s->CalculateLength(clipStart(), clipEnd()) : 0.f;
}

void SplineUser::Rebuild() { OnSplineRebuilt(); }

void SplineUser::Update() {
  if (updateMethod == UpdateMethod::Update) Run(Time::deltaTime());
}

void SplineUser::LateUpdate() {
  if (updateMethod == UpdateMethod::LateUpdate) Run(Time::deltaTime());
}

void SplineUser::FixedUpdate() {
  if (updateMethod == UpdateMethod::FixedUpdate) Run(Time::deltaTime());
}

void SplineUser::OnDestroy() {
  if (SplineComputer* s = spline_.get()) s->Unsubscribe(this);
}

}  // namespace engine
