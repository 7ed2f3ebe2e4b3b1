#pragma once
// Authoring: the generator holders, one per row to generate.
#include <optional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/levels/LevelElementHolder.h"

namespace quiver {

class LevelMatrixManager : public engine::Behaviour {
 public:
  std::vector<LevelElementHolder> holders;

  static LevelMatrixManager* Instance();
  // `repeatTime` passes over the holders; each row holds each entry's piece in order (none where
  // an entry gave none). Rows without entries are dropped.
  std::vector<std::vector<std::optional<LevelPieceContainer>>> GetPiecesList(int repeatTime);

 private:
  inline static engine::Ref<LevelMatrixManager> instance_;
};

}  // namespace quiver
