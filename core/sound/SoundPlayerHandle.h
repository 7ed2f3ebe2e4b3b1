#pragma once
// One use of a pooled sound player, as the caller of PlayLooped or PlayForDuration keeps it. Once
// that use has ended (the player went back to its pool, perhaps to be handed to someone else, or
// was destroyed) the handle reads as none and Stop does nothing.
#include "core/sound/SoundPlayer.h"
#include "engine/scene/Ref.h"

namespace quiver {

class SoundPlayerHandle {
 public:
  SoundPlayerHandle() = default;
  SoundPlayerHandle(SoundPlayer* player, unsigned use) : player_(player), use_(use) {}

  // The player while this use lasts, else null.
  SoundPlayer* get() const {
    SoundPlayer* p = player_.get();
    return p && p->use() == use_ ? p : nullptr;
  }
  SoundPlayer* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Ends this use (the player then returns to its pool); nothing once it has ended.
  void Stop() const {
    if (SoundPlayer* p = get()) p->Stop();
  }

 private:
  engine::Ref<SoundPlayer> player_;
  unsigned use_ = 0;
};

}  // namespace quiver
