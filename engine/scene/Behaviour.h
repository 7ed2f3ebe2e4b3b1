#pragma once
// A component with an enabled switch, per-frame callbacks and routines. Disabling a behaviour stops
// its callbacks but not its routines; deactivating or destroying its object ends the routines.
#include <string>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return enabledFlag(); }
  void SetEnabled(bool enabled) { ChangeEnabled(enabled); }

  // Runs `routine` up to its first wait inside this call. Refused (empty handle, a warning) when the
  // object is inactive or being destroyed.
  RoutineHandle StartRoutine(Routine routine, std::string label = {});
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  size_t RunningRoutineCount() const;

 protected:
  Behaviour() { MarkBehaviour(); }

  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}

 private:
  friend class World;
  void MarkBehaviour();
};

}  // namespace engine
