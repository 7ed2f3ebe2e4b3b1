#pragma once
// A description of a dedicated sound player pool; its template is always the manager's player.
#include "core/pools/PoolTicket.h"
#include "core/sound/SoundPlayer.h"
#include "core/sound/Sounds.h"

namespace quiver {

struct SoundPlayerPoolTicket : PoolTicket {
  Sounds sound = Sounds::_Custom;
  SoundPlayer::variationMode mode = SoundPlayer::variationMode::none;

  SoundPlayerPoolTicket(Sounds sound_, SoundPlayer::variationMode mode_, Pool::poolType type_, int poolAmount_,
                        Pool::emptyPoolBehavior emptyBehavior_);
};

}  // namespace quiver
