#pragma once
// A marker at a percent of a spline that fires when a user moving along the spline passes it.
// A pass is a move from one side of `position` to the other (or onto it) in the trigger's
// direction; resting on the position and moving on does not fire again, so each pass fires once.
#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/scene/Event.h"

namespace engine {

class SplineUser;

class SplineTrigger {
 public:
  enum class Type { Forward, Backward, Double };

  std::string name;
  bool enabled = true;
  double position = 0.5;     // spline percent, 0..1
  Type type = Type::Double;  // Forward: fires on rising percent; Backward: on falling; Double: both
  bool workOnce = false;     // fire on the first pass only, until Reset()
  Color color = Color::white();
  // Receives the user that passed. A moved trigger takes its handlers along.
  Event<SplineUser*> onCross;

  SplineTrigger() = default;
  SplineTrigger(double position_, Type type_, std::string name_ = {})
      : name(std::move(name_)), position(position_), type(type_) {}

  // The move previous -> current passes `position` in this trigger's direction.
  bool Check(double previous, double current) const {
    const bool forward = previous < position && current >= position;
    const bool backward = previous > position && current <= position;
    switch (type) {
      case Type::Forward: return forward;
      case Type::Backward: return backward;
      case Type::Double: return forward || backward;
    }
    return false;
  }
  // Fires onCross unless disabled or already spent by workOnce.
  void Invoke(SplineUser* user) {
    if (!enabled || (workOnce && worked_)) return;
    worked_ = true;
    onCross.Invoke(user);  // safe if a handler replaces this trigger: the event outlives its invoke
  }
  bool worked() const { return worked_; }
  void Reset() { worked_ = false; }

 private:
  bool worked_ = false;
};

}  // namespace engine
