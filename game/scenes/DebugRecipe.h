#pragma once
// Places the settings screen (the merge screen's gear, the sound and vibration toggles, the privacy
// links) and, in developer builds only, the developer tools opened from it:
// the cheat panel, the crosshair-speed slider, the merge-phase cursor and the board-fill key.
// After the HUD and the merge board.

namespace quiver {

void PlaceSettingsAndDebugTools();

}  // namespace quiver
