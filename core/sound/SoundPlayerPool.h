#pragma once
// A pool of sound players made from the manager's player template. A dedicated pool plays one key
// with its mode; the custom pool (key _Custom) hands its players any key for one use.
#include <memory>

#include "core/pools/Pool.h"
#include "core/sound/SoundPlayer.h"
#include "core/sound/SoundPlayerPoolTicket.h"
#include "core/sound/Sounds.h"

namespace quiver {

class SoundPlayerPool : public Pool {
 public:
  SoundPlayerPool(Sounds poolSound, SoundPlayer::variationMode mode, int poolAmount, poolType type,
                  emptyPoolBehavior emptyBehavior);
  explicit SoundPlayerPool(const SoundPlayerPoolTicket& ticket);

  Sounds poolSound = Sounds::_Custom;
  SoundPlayer::variationMode mode = SoundPlayer::variationMode::none;
  int lastPlayedID = 0;  // shared by every player of a dedicated pool

  void InitializeInstance(engine::GameObject* instance) override;
  // A free player prepared for one use of `soundToApply` (not yet playing); a negative ID picks a
  // random variation. Null when the pool can hand out nothing.
  SoundPlayer* InitiateCustomPlayer(Sounds soundToApply, int ID, SoundPlayer::variationMode mode);
  // InitiateCustomPlayer in mode none, then plays once. Returns the player (null when none).
  SoundPlayer* SpawnFromCustomPool(Sounds soundToApply, int ID);
  void LogLastPlayedID(int id) { lastPlayedID = id; }
};

}  // namespace quiver
