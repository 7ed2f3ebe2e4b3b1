#pragma once
// Reads the level content (content/levels/*.json) into the level types: track pieces become
// engine templates (a PlatformScript or PlatformlessScript root with its spline, end point as
// child 0 and start point as child 1), the matrix and the patterns fill their holders, and the
// level settings fill LevelManager. Bad entries are logged and skipped.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace quiver {

class LevelManager;
class LevelMatrixHolder;
class LevelPiecesProvider;
struct LevelInFinalList;

class LevelContent {
 public:
  // Registers every piece of `json` ("pieces": [...]); returns their names in order.
  static std::vector<std::string> RegisterPieces(const nlohmann::json& json);
  // Registers `name` as the level object: a LevelScript with a child "LevelParent" as levelParent.
  static void RegisterLevelTemplate(const std::string& name);
  static void ApplyMatrix(LevelMatrixHolder& matrix, const nlohmann::json& json);
  // Call before the provider's first activation, so that the patterns are numbered.
  static void ApplyPatterns(LevelPiecesProvider& provider, const nlohmann::json& json);
  // levelTemplate, startPiece, endPiece, themeChangeInterval and the theme slots ("themePool":
  // a list of slots, each a list of theme records).
  static void ApplyLevelSettings(LevelManager& manager, const nlohmann::json& json);

  // Everything from the content folder: "levels/track_blocks", "levels/matrix", "levels/patterns",
  // "levels/settings"; the level template under the settings' levelTemplate name.
  static void LoadAll(LevelManager& manager, LevelMatrixHolder& matrix, LevelPiecesProvider& provider);

  static std::vector<LevelInFinalList> ReadRows(const nlohmann::json& rows, const char* what);
};

}  // namespace quiver
