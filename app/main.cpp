#include <CLI/CLI.hpp>

#include "app/QuiverApp.h"

int main(int argc, char** argv) {
  CLI::App app{"Quiver: an arrow-merge runner, played headless on a virtual clock"};
  app.require_subcommand(1);

  quiver::PlayOptions play;
  std::string profile;
  auto* playCmd = app.add_subcommand("play", "play the game headless and print what happens");
  playCmd->add_option("-f,--frames", play.frames, "frames to run (60 per second of game time)")->check(CLI::PositiveNumber);
  playCmd->add_option("-s,--seed", play.seed, "seed of every random source");
  playCmd->add_option("-p,--profile", profile, "profile directory (default: $XDG_DATA_HOME/quiver)");
  playCmd->add_flag("-q,--quiet", play.quiet, "print only the per-level lines and the summary");
  playCmd->add_option("-l,--levels", play.levels, "play this many whole levels, then stop")->check(CLI::PositiveNumber);
  playCmd->add_flag("--frame-stats", play.frameStats, "print per phase the median, p99 and max CPU time of a frame");
  playCmd->add_option("--level-seconds", play.levelSeconds, "game seconds a level may last (default 600)")
      ->check(CLI::PositiveNumber);

  bool window = false, autoplay = false;
  std::string screenshots;
  auto* windowFlag = playCmd->add_flag("--window", window, "play in a 540 x 960 window in real time; the mouse is the finger");
  playCmd->add_flag("--autoplay", autoplay, "let the autoplay play (on by default headless, off in a window)");
  auto* shots = playCmd->add_option("--screenshots", screenshots, "headless: write PNG frames into this folder");
  playCmd->add_option("--every", play.screenshotEvery, "with --screenshots: every Nth frame (default 30), besides each state change")
      ->check(CLI::PositiveNumber)
      ->needs(shots);
  shots->excludes(windowFlag);

  std::string prefsProfile;
  auto* prefsCmd = app.add_subcommand("prefs", "print the stored preferences");
  prefsCmd->add_option("-p,--profile", prefsProfile, "profile directory (default: $XDG_DATA_HOME/quiver)");

  CLI11_PARSE(app, argc, argv);
  if (*playCmd) {
    if (!profile.empty()) play.profileDir = profile;
    play.framesGiven = playCmd->count("--frames") > 0;
    play.window = window;
    if (autoplay) play.autoplay = true;
    if (!screenshots.empty()) play.screenshots = screenshots;
    return quiver::Play(play);
  }
  std::optional<std::filesystem::path> dir;
  if (!prefsProfile.empty()) dir = prefsProfile;
  return quiver::PrintPrefs(dir);
}
