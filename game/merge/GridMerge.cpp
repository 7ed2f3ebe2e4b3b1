#include "game/merge/GridMerge.h"

namespace quiver {

// Nothing to refresh until the board's buttons exist.
void GridMerge::UpdateBuyReady() {}

}  // namespace quiver
