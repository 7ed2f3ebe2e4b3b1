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
  bool verbose = false;             // also print the game's debug lines
  int levels = 0;                   // win this many levels, however many attempts, then stop (0: run `frames` frames)
  bool framesGiven = false;         // with `levels`, `frames` bounds the run only when given
  double levelSeconds = 600.0;      // game seconds a level may last before the run stops as stuck
  bool frameStats = false;          // print per phase the CPU time of a frame (median, p99, max)
  bool window = false;              // play in a window in real time (until it is closed, or `frames` when given)
  std::optional<bool> autoplay;     // default: on headless, off in a window
  std::optional<std::filesystem::path> screenshots;  // headless: write PNG frames into this folder
  int screenshotEvery = 30;         // with screenshots: every Nth frame, besides each game state change
  int screenWidth = 540;            // the screen (window or frames) in pixels
  int screenHeight = 960;
  int safeTop = 0;                  // pixels the notch takes at the top, the home indicator at the bottom
  int safeBottom = 0;
  // The consent-management library's answers: whether consent applies where the player is, and the
  // player's choice on its form ("accept", "decline", or "later": closed without a choice).
  bool consentApplies = false;
  std::string consentChoice = "accept";
};

// Exit statuses of the quiver executable.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the SDK did not come up, or the store could not be read
inline constexpr int kExitNoScene = 2;     // a scene could not be built
inline constexpr int kExitUnsaved = 3;     // the run changed preferences it could not save
inline constexpr int kExitStuck = 4;       // a level did not end within its bound of game time
inline constexpr int kExitNoView = 5;      // the window or the off-screen buffer could not be made, or a frame not written
inline constexpr int kExitUnreachable = 6; // the autoplay could not reach a button it needed

// Levels a run plays when neither levels nor frames are given (headless).
inline constexpr int kDefaultLevels = 3;

// Runs the game; returns the process exit code.
int Play(const PlayOptions& options);
// Prints every stored preference; returns the process exit code.
int PrintPrefs(const std::optional<std::filesystem::path>& profileDir);

}  // namespace quiver
