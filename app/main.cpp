/*
 * Turns the command line into one call, Play or PrintPrefs, whose return value becomes the
 * process's exit status. The parser writes plain values straight into PlayOptions, while those
 * whose absence means something, such as the folders and the autoplay, go through local variables.
 * They are carried over only after parsing, when it is also known which options were given and the
 * default for levels can be settled.
 */
#include <CLI/CLI.hpp>

#include <csignal>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/QuiverApp.h"

namespace {

// A number above 0 and finite: "nan" and "inf" parse as numbers but turn every bound they feed
// off. The message states the range as a person reads it.
const CLI::Validator kAboveZero(
    [](std::string& text) -> std::string {
      // CLI11 reads an empty result as a pass and anything else as the error to show.
      double value = 0.0;
      if (!CLI::detail::lexical_cast(text, value)) return "'" + text + "' is not a number";
      // Must come before the comparison: NaN <= 0.0 is false, so NaN would pass it.
      if (!std::isfinite(value)) return "'" + text + "' is not a finite number";
      if (value <= 0.0) return "'" + text + "' must be above 0";
      return {};
    },
    "ABOVE 0");

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit (ulimit -f) must fail the write, not kill the game: the store then keeps its
  // changes pending and the run reports them, as on a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  CLI::App app{"Quiver: an arrow-merge runner, played headless on a virtual clock"};
  // Exactly one subcommand, so past the parse a run that is not "play" is "prefs".
  app.require_subcommand(1);

  quiver::PlayOptions play;
  std::string profile;
  auto* playCmd = app.add_subcommand("play", "play the game headless and print what happens");
  playCmd->add_option("-f,--frames", play.frames,
                      "frames to run (60 per second of game time); alone, the run stops after them")
      ->check(kAboveZero);
  playCmd->add_option("-s,--seed", play.seed, "seed of every random source");
  playCmd->add_option("-p,--profile", profile, "profile directory (default: $XDG_DATA_HOME/quiver)");
  playCmd->add_flag("-q,--quiet", play.quiet, "print only the per-level lines and the summary (and, on a terminal, a progress line)");
  playCmd->add_flag("-v,--verbose", play.verbose, "also print the game's debug lines");
  auto* levels = playCmd->add_option("-l,--levels", play.levels,
                                     "win this many levels, however many attempts that takes, then stop (default 3, "
                                     "unless --frames or --window is given); the summary counts the attempts")
                     ->check(kAboveZero);
  playCmd->add_flag("--frame-stats", play.frameStats, "print per phase the median, p99 and max CPU time of a frame");
  playCmd->add_option("--level-seconds", play.levelSeconds, "game seconds a level may last (default 600)")
      ->check(kAboveZero);

  bool window = false, autoplay = false;
  std::string screenshots;
  auto* windowFlag = playCmd->add_flag("--window", window, "play in a 540 x 960 window in real time; the mouse is the finger");
  playCmd->add_flag("--autoplay", autoplay, "let the autoplay play (on by default headless, off in a window)");
  auto* shots = playCmd->add_option("--screenshots", screenshots, "headless: write PNG frames into this folder");
  playCmd->add_option("--every", play.screenshotEvery, "with --screenshots: every Nth frame (default 30), besides each state change")
      ->check(kAboveZero)
      ->needs(shots);
  shots->excludes(windowFlag);
  std::string screen;
  playCmd->add_option("--screen", screen, "the screen's size in pixels, WIDTHxHEIGHT (default 540x960)");
  // Only negatives are refused here; PlayView::Attach limits insets larger than the screen.
  playCmd->add_option("--safe-top", play.safeTop, "pixels a notch takes at the top of the screen")->check(CLI::NonNegativeNumber);
  playCmd->add_option("--safe-bottom", play.safeBottom, "pixels a home indicator takes at the bottom")->check(CLI::NonNegativeNumber);

  playCmd->add_option("--consent", play.consentChoice,
                      "the player's choice on the consent form: accept (default), decline or later")
      ->check(CLI::IsMember({"accept", "decline", "later"}));
  std::string consentRegion = "does-not-apply";
  playCmd->add_option("--consent-region", consentRegion,
                      "whether consent applies where the player is: applies or does-not-apply (default)")
      ->check(CLI::IsMember({"applies", "does-not-apply"}));

  std::string prefsProfile;
  auto* prefsCmd = app.add_subcommand("prefs", "print the stored preferences");
  prefsCmd->add_option("-p,--profile", prefsProfile, "profile directory (default: $XDG_DATA_HOME/quiver)");

  // Returns from main on a parse error or a help request, so the code below sees only values that
  // passed their checks.
  CLI11_PARSE(app, argc, argv);
  if (*playCmd) {
    if (!profile.empty()) play.profileDir = profile;
    // Asks whether the option was typed, as the value cannot tell: "--frames 600" equals the
    // default. With "--levels 2" alone no frame limit applies; with "--frames 600" alone levels
    // stays 0 and the run lasts at most 600 frames; with neither, headless, levels becomes 3.
    play.framesGiven = playCmd->count("--frames") > 0;
    play.window = window;
    play.consentApplies = consentRegion == "applies";
    // A run with neither bound plays a few whole levels; a window runs until it is closed.
    if (levels->count() == 0 && !play.framesGiven && !window) play.levels = quiver::kDefaultLevels;
    // Set only for a yes; left empty, Play chooses by whether there is a window.
    if (autoplay) play.autoplay = true;
    if (!screenshots.empty()) play.screenshots = screenshots;
    if (!screen.empty()) {
      int w = 0, h = 0;
      char x = 0, rest = 0;
      // The fourth conversion is there to fail: "540x960" fills three, while "540x960px" fills
      // four and "540x" two, so both of those are refused.
      if (std::sscanf(screen.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < 1 || h < 1 ||
          w > 8192 || h > 8192) {
        std::fprintf(stderr, "quiver: --screen wants WIDTHxHEIGHT in pixels (1 to 8192), not '%s'\n", screen.c_str());
        return 1;
      }
      play.screenWidth = w;
      play.screenHeight = h;
    }
    return quiver::Play(play);
  }
  // Stays empty without --profile, which leaves the choice of folder to ProfileDirectory::Locate.
  std::optional<std::filesystem::path> dir;
  if (!prefsProfile.empty()) dir = prefsProfile;
  return quiver::PrintPrefs(dir);
}
