#include "engine/scene/Connection.h"

namespace engine::event_detail {

EventConnection NextConnectionId() {
  static EventConnection next = 1;  // main thread, like every event
  return next++;
}

}  // namespace engine::event_detail
