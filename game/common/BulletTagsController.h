#pragma once
// Scene marker of the bullet tags; it has no state and no operations of its own.
#include "core/base/Singleton.h"

namespace quiver {

class BulletTagsController : public Singleton<BulletTagsController> {};

}  // namespace quiver
