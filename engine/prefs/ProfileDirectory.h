#pragma once
// Where the player's data lives (the preference store among it).
#include <filesystem>
#include <optional>

namespace engine {

class ProfileDirectory {
 public:
  // The override when given, else $XDG_DATA_HOME/quiver, else $HOME/.local/share/quiver (relative or
  // empty variables are ignored, as the XDG rules say), else ./quiver-profile with a warning.
  // The directory is created when missing; a failure to create it is logged and the path returned.
  static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& override = std::nullopt);
  // The same directory, neither created nor checked (for tools that must change nothing).
  static std::filesystem::path Locate(const std::optional<std::filesystem::path>& override = std::nullopt);
};

}  // namespace engine
