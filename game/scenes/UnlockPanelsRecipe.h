#pragma once
// Makes the merge phase's unlock panels (the new arrow tier with its rewarded bonus, the new column
// buff, the new base bow) screen panels: each moves onto the HUD's panel layer over a dimmed screen
// and gets its card, title, large picture and buttons. After the merge phase and the HUD.

namespace quiver {

void PlaceUnlockPanels();

}  // namespace quiver
