#pragma once
// Places the settings screen's privacy buttons and, in developer builds only, the developer tools:
// the cheat panel, the crosshair-speed slider, the merge-phase cursor and the board-fill key.
// After the HUD and the merge board.

namespace quiver {

void PlaceSettingsAndDebugTools();

}  // namespace quiver
