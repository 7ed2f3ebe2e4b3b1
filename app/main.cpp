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

  std::string prefsProfile;
  auto* prefsCmd = app.add_subcommand("prefs", "print the stored preferences");
  prefsCmd->add_option("-p,--profile", prefsProfile, "profile directory (default: $XDG_DATA_HOME/quiver)");

  CLI11_PARSE(app, argc, argv);
  if (*playCmd) {
    if (!profile.empty()) play.profileDir = profile;
    play.framesGiven = playCmd->count("--frames") > 0;
    return quiver::Play(play);
  }
  std::optional<std::filesystem::path> dir;
  if (!prefsProfile.empty()) dir = prefsProfile;
  return quiver::PrintPrefs(dir);
}
