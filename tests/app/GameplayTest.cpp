// The whole game played by the autoplay through the real executable: levels from the merge board
// through the run to their end, one line each, the same lines for the same seed, progress kept
// from one run to the next, the run's summary, and what the analytics services were sent for
// each level.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

class Gameplay : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "quiver-play-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  struct Run {
    int status = -1;
    std::vector<std::string> levelLines;  // the per-level lines without their frame prefix
    std::vector<std::string> summary;     // the summary's lines, from "levels won" on
    std::string out;
    std::string err;
  };

  Run Play(const std::string& profile, const std::vector<std::string>& extra) {
    const auto outPath = root / "stdout";
    pid_t pid = fork();
    if (pid == 0) {
      FILE* out = std::freopen(outPath.c_str(), "w", stdout);
      FILE* err = std::freopen((root / "stderr").c_str(), "w", stderr);
      (void)out, (void)err;
      // Not quiet: the warnings of the run are part of what is checked.
      std::vector<std::string> args = {QUIVER_EXECUTABLE, "play", "--profile", (root / profile).string()};
      args.insert(args.end(), extra.begin(), extra.end());
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Run run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(outPath);
    run.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::ifstream errIn(root / "stderr");
    run.err.assign(std::istreambuf_iterator<char>(errIn), std::istreambuf_iterator<char>());
    std::istringstream lines(run.out);
    static const std::regex level(R"(^\[frame +\d+ +[\d.]+s\] (level \d+, attempt .*)$)");
    static const std::regex summary(R"(^\[frame +\d+ +[\d.]+s\] ((levels won|met: ).*)$)");
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      if (std::regex_match(line, m, level)) run.levelLines.push_back(m[1]);
      if (std::regex_match(line, m, summary)) run.summary.push_back(m[1]);
    }
    return run;
  }

  std::filesystem::path root;
};

bool Lost(const std::string& line) { return line.find("; loss;") != std::string::npos; }

// "level 3, attempt 2: ..." -> 3
int LevelOf(const std::string& line) { return std::stoi(line.substr(6)); }
int AttemptOf(const std::string& line) { return std::stoi(line.substr(line.find("attempt ") + 8)); }

TEST_F(Gameplay, TwelveLevelsOfEveryKindPlayTheSameForTheSameSeed) {
  const Run first = Play("a", {"--levels", "12", "--seed", "1"});
  ASSERT_EQ(first.status, 0) << first.out;
  bool normal = false, boss = false, bonusRoom = false, killed = false;
  int won = 0, lost = 0;
  int expected = 1, attempt = 1;  // a won level leads to the next, a lost one is played again
  for (const std::string& line : first.levelLines) {
    EXPECT_EQ(LevelOf(line), expected) << line;
    EXPECT_EQ(AttemptOf(line), attempt) << line;
    const bool loss = Lost(line);
    (loss ? lost : won)++;
    expected += loss ? 0 : 1;
    attempt = loss ? attempt + 1 : 1;
    normal |= line.find(": normal [") != std::string::npos;
    boss |= line.find(": boss [") != std::string::npos;
    bonusRoom |= line.find("Piece_BonusRoom") != std::string::npos;
    killed |= line.find("; killed 0 enemies") == std::string::npos;
  }
  // --levels counts won levels, however many attempts they took.
  EXPECT_EQ(won, 12) << first.out;
  EXPECT_TRUE(normal && boss && bonusRoom) << first.out;
  // Kills are counted from the enemies' deaths.
  EXPECT_TRUE(killed) << first.out;
  ASSERT_FALSE(first.summary.empty()) << first.out;
  EXPECT_EQ(first.summary[0].rfind("levels won 12, lost " + std::to_string(lost) + "; attempts " + std::to_string(won + lost) + ";", 0), 0u)
      << first.summary[0];
  // Every effect a feature spawns has its pool, and nothing went wrong on the way (reloads included).
  EXPECT_EQ(first.out.find("] is wrong"), std::string::npos) << first.out;
  EXPECT_EQ(first.err.find("error"), std::string::npos) << first.err;

  // A second fresh profile with the same seed plays the same levels the same way.
  const Run second = Play("b", {"--levels", "4", "--seed", "1"});
  ASSERT_EQ(second.status, 0) << second.out;
  ASSERT_GE(second.levelLines.size(), 4u);
  for (size_t i = 0; i < second.levelLines.size(); ++i) EXPECT_EQ(second.levelLines[i], first.levelLines[i]);
}

TEST_F(Gameplay, ARunStartedAgainGoesOnFromTheStoredLevelAndCoins) {
  const Run first = Play("p", {"--levels", "1", "--seed", "3"});
  ASSERT_EQ(first.status, 0) << first.out;
  ASSERT_FALSE(first.levelLines.empty()) << first.out;
  const Run again = Play("p", {"--levels", "1", "--seed", "3"});
  ASSERT_EQ(again.status, 0) << again.out;
  ASSERT_FALSE(again.levelLines.empty()) << again.out;
  EXPECT_EQ(LevelOf(again.levelLines[0]), LevelOf(first.levelLines.back()) + 1) << again.levelLines[0];
  // A level's coins add up: the total it starts from (the last run's), plus what it earned, less
  // what it spent, is the total it ends with.
  const std::regex coins(R"(; coins \+(\d+) -(\d+), total (\d+);)");
  std::smatch before, after;
  ASSERT_TRUE(std::regex_search(first.levelLines.back(), before, coins)) << first.levelLines.back();
  ASSERT_TRUE(std::regex_search(again.levelLines[0], after, coins)) << again.levelLines[0];
  EXPECT_EQ(std::stoll(before[3]) + std::stoll(after[1]) - std::stoll(after[2]), std::stoll(after[3])) << again.levelLines[0];
}

TEST_F(Gameplay, TheDefaultRunPlaysThreeLevelsAndSaysWhatItMetWithoutDebugLines) {
  const Run run = Play("d", {});
  ASSERT_EQ(run.status, 0) << run.out;
  int won = 0;
  for (const std::string& line : run.levelLines) won += Lost(line) ? 0 : 1;
  EXPECT_EQ(won, 3) << run.out;
  ASSERT_FALSE(run.summary.empty()) << run.out;
  EXPECT_EQ(run.summary[0].rfind("levels won 3, lost ", 0), 0u) << run.summary[0];
  for (const char* row : {"met: game states: Merge ", "met: pieces: ", "met: enemies killed: ", "met: bosses killed: ",
                          "met: gates passed: ", "met: rewarded: ", "met: panels: "}) {
    bool found = false;
    for (const std::string& line : run.summary) found |= line.rfind(row, 0) == 0;
    EXPECT_TRUE(found) << row << "\n" << run.out;
  }
  // The game's debug chatter stays out of the default log; its events stay in.
  for (const char* chatter : {"火焰", "BossPunchedOnPanel", "slot sequence", "SDK initialized", "Current state is"})
    EXPECT_EQ(run.out.find(chatter), std::string::npos) << chatter;
  EXPECT_NE(run.out.find("SDK: initialised"), std::string::npos);
  EXPECT_EQ(run.out.find("SDK: progress 1.00"), run.out.rfind("SDK: progress 1.00")) << "said once";
}

// The level records of one outbox file, in the order written: "start 1", "end 1", ...
std::vector<std::string> LevelRecords(const std::filesystem::path& file, const std::string& startEvent,
                                      const std::vector<std::string>& endEvents, const std::regex& level) {
  std::vector<std::string> records;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, level)) continue;
    auto is = [&line](const std::string& event) { return line.find("\"event\":\"" + event + "\"") != std::string::npos; };
    if (!startEvent.empty() && is(startEvent)) records.push_back("start " + m[1].str());
    for (const std::string& end : endEvents)
      if (is(end)) records.push_back("end " + m[1].str());
  }
  return records;
}

TEST_F(Gameplay, EachAnalyticsServiceIsToldOfEveryLevelPlayedInOrder) {
  const Run run = Play("o", {"--levels", "3", "--seed", "1"});
  ASSERT_EQ(run.status, 0) << run.out;
  ASSERT_GE(run.levelLines.size(), 3u) << run.out;
  const std::regex levelNumber(R"("level_number":(\d+))");
  const std::regex afLevel(R"x("af_level":"(\d+)")x");
  struct Service {
    const char* file;
    std::string start;  // empty: the service is told of completions only
    std::vector<std::string> ends;
    const std::regex* level;
    bool winsOnly;  // told of won levels only
  };
  const Service services[] = {
      {"ormanalytics", "game_start_level", {"game_complete_level", "game_fail_level"}, &levelNumber, false},
      {"appmetrica", "game_start_level", {"game_complete_level", "game_fail_level"}, &levelNumber, false},
      {"appsflyer", "", {"af_level_achieved"}, &afLevel, true},
  };
  for (const Service& service : services) {
    const auto file = root / "o" / "outbox" / (std::string(service.file) + ".jsonl");
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    std::vector<std::string> expected;
    for (const std::string& line : run.levelLines) {
      if (service.winsOnly && Lost(line)) continue;
      const std::string level = std::to_string(LevelOf(line));
      if (!service.start.empty()) expected.push_back("start " + level);
      expected.push_back("end " + level);
    }
    EXPECT_EQ(LevelRecords(file, service.start, service.ends, *service.level), expected) << service.file;
  }
}

}  // namespace
