#pragma once
// Places the rewarded economy of the game scene from content/rewards/rewards.json: the win panel's
// money multiplier with its slots, needle and token converter, the level-end panels' feedback
// groups, and the in-run booster with its buttons and the run's side of its rewards. After the
// HUD and the merge board: it builds into their panels and listens to the board.

namespace quiver {

void PlaceRewards();

}  // namespace quiver
