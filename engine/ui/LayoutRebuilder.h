#pragma once
// Brings the layout of a UI subtree up to date at once (rectangles and the Transforms under them).
// Layouts are also brought in line on every read, so this is only needed before reading Transforms.
namespace engine {

class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* root);
  static void MarkLayoutForRebuild(RectTransform* root) { ForceRebuildLayoutImmediate(root); }
};

}  // namespace engine
