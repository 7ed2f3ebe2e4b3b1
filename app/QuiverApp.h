#pragma once
// The quiver executable's jobs: play the game headless on the virtual clock, and show the stored
// preferences. Kept apart from main() so tests can drive a whole run.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quiver {

struct PlayOptions {
  int frames = 600;                 // frames to run (60 per second of game time)
  uint32_t seed = 1;                // seeds every random source, so a run repeats exactly
  std::optional<std::filesystem::path> profileDir;  // default: the XDG data directory
  bool quiet = false;
};

// Exit statuses of the quiver executable.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the SDK did not come up, or the store could not be read
inline constexpr int kExitNoScene = 2;     // a scene could not be built
inline constexpr int kExitUnsaved = 3;     // the run changed preferences it could not save

// Runs the game; returns the process exit code.
int Play(const PlayOptions& options);
// Prints every stored preference; returns the process exit code.
int PrintPrefs(const std::optional<std::filesystem::path>& profileDir);

}  // namespace quiver
