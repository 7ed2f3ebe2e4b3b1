#pragma once
// The developer hotkeys of the game scene (developer builds only; nothing in a player build).

namespace quiver {

// Places the HotkeyManager and gives it its actions on the board, the boss and the coins.
void PlaceDeveloperHotkeys();

}  // namespace quiver
