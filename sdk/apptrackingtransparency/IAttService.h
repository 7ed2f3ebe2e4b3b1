#pragma once
// The tracking-authorisation service: whether the player lets the application track them, which
// the analytics and advertising services start with (their isTrackingEnabled flag). A consumer
// that finds no service bound treats tracking as not enabled.
#include "engine/time/Routine.h"

namespace brisvane {

class IAttService {
 public:
  virtual ~IAttService() = default;
  // Authorised by the player.
  virtual bool IsTrackingEnabled() const = 0;
  // Asks the platform (once); ends with its answer, or with tracking off when none comes in time.
  virtual engine::Routine RequestAuthorization() = 0;
};

}  // namespace brisvane
