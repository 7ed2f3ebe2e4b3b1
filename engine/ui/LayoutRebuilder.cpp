#include "engine/ui/LayoutRebuilder.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root) return;
  // The root's own place depends on the rectangles above it.
  root->GetWorldCorners();
  root->Sync(true);
}

}  // namespace engine
