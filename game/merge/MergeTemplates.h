#pragma once
// The merge phase's templates: the whole phase ("MergePhase": managers, board with its columns,
// cells, gates and collectors, the two slot machines, the bow spawn point, the buttons and panels),
// the board items (arrow piece, gift, mystery box), the arrow visuals per tier, the bow and the
// slot pictures. Their tuning comes from the merge content.
#include "game/merge/MergeContent.h"

namespace quiver {

class MergeTemplates {
 public:
  static constexpr int kPieceLayer = 8;  // merge pieces (gate triggers react to it)
  static constexpr int kCellLayer = 9;   // board cells (the merge input's hit test)
  static constexpr const char* kPhase = "MergePhase";
  static constexpr const char* kPiece = "MergePiece";
  static constexpr const char* kGift = "MergeGift";
  static constexpr const char* kMysteryBox = "MergeMysteryBox";
  static constexpr const char* kBow = "MergeBow";
  static constexpr const char* kFinishEffect = "MergeFinishEffect";
  static constexpr const char* kPoof = "MergePoof";

  // "MergeVisual1" ... "MergeVisual10" for tiers 0 ... 9.
  static std::string VisualName(int tier) { return "MergeVisual" + std::to_string(tier + 1); }
  static std::string PictureName(int index) { return "SlotPicture" + std::to_string(index); }

  static void RegisterMergeTemplates(const MergeContent& content);
};

}  // namespace quiver
