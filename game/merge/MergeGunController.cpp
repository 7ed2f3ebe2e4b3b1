#include "game/merge/MergeGunController.h"

namespace quiver {

// Nothing to refresh until the meter's bar exists.
void MergeGunController::UpdateGuns(bool didUpdate) { (void)didUpdate; }

}  // namespace quiver
