// The whole game played by the autoplay through the real executable: levels from the merge board
// through the run to their end, one line each, the same lines for the same seed, progress kept
// from one run to the next, and what the analytics services were sent for each level.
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
    static const std::regex level(R"(^\[frame +\d+ +[\d.]+s\] (level \d+ .*)$)");
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      if (std::regex_match(line, m, level) && line.find(" assembled: ") == std::string::npos) run.levelLines.push_back(m[1]);
    }
    return run;
  }

  std::filesystem::path root;
};

TEST_F(Gameplay, TwelveLevelsOfEveryKindPlayTheSameForTheSameSeed) {
  const Run first = Play("a", {"--levels", "12", "--seed", "1"});
  ASSERT_EQ(first.status, 0) << first.out;
  ASSERT_EQ(first.levelLines.size(), 12u) << first.out;
  bool normal = false, boss = false, bonusRoom = false;
  int won = 0, lost = 0;
  int expected = 1;  // a won level leads to the next, a lost one is played again
  for (const std::string& line : first.levelLines) {
    EXPECT_EQ(line.rfind("level " + std::to_string(expected) + " ", 0), 0u) << line;
    const bool loss = line.find(": loss,") != std::string::npos;
    (loss ? lost : won)++;
    if (!loss) ++expected;
    normal |= line.find(" normal [") != std::string::npos;
    boss |= line.find(" boss [") != std::string::npos;
    bonusRoom |= line.find("Piece_BonusRoom") != std::string::npos;
  }
  EXPECT_TRUE(normal && boss && bonusRoom) << first.out;
  EXPECT_GT(won, 0) << first.out;
  EXPECT_GT(lost, 0) << "the run's enemies reach the player at least once\n" << first.out;
  // Kills are counted from the enemies' deaths.
  EXPECT_NE(first.out.find(", enemies killed 1"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("levels won"), std::string::npos);
  // Every effect a feature spawns has its pool, and nothing went wrong on the way (reloads included).
  EXPECT_EQ(first.out.find("] is wrong"), std::string::npos) << first.out;
  EXPECT_EQ(first.err.find("error"), std::string::npos) << first.err;

  // A second fresh profile with the same seed plays the same levels the same way.
  const Run second = Play("b", {"--levels", "4", "--seed", "1"});
  ASSERT_EQ(second.status, 0) << second.out;
  ASSERT_EQ(second.levelLines.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(second.levelLines[i], first.levelLines[i]);
}

TEST_F(Gameplay, ARunStartedAgainGoesOnFromTheStoredLevelAndCoins) {
  const Run first = Play("p", {"--levels", "2", "--seed", "3"});
  ASSERT_EQ(first.status, 0) << first.out;
  ASSERT_EQ(first.levelLines.size(), 2u) << first.out;
  const Run again = Play("p", {"--levels", "1", "--seed", "3"});
  ASSERT_EQ(again.status, 0) << again.out;
  ASSERT_EQ(again.levelLines.size(), 1u) << again.out;
  const bool secondWon = first.levelLines[1].find(": loss,") == std::string::npos;
  EXPECT_EQ(again.levelLines[0].rfind(secondWon ? "level 3 " : "level 2 ", 0), 0u) << again.levelLines[0];
  // The coins it starts with are those the first run ended with.
  const std::regex coins(R"(coins (-?\d+) -> (-?\d+))");
  std::smatch before, after;
  ASSERT_TRUE(std::regex_search(first.levelLines[1], after, coins));
  ASSERT_TRUE(std::regex_search(again.levelLines[0], before, coins));
  EXPECT_EQ(before[1], after[2]);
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
  // Seed 1 loses its second level: the lost level is reported as failed, then played again.
  const Run run = Play("o", {"--levels", "3", "--seed", "1"});
  ASSERT_EQ(run.status, 0) << run.out;
  ASSERT_EQ(run.levelLines.size(), 3u) << run.out;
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
      if (service.winsOnly && line.find(": loss,") != std::string::npos) continue;
      const std::string level = line.substr(6, line.find(' ', 6) - 6);  // "level 3 normal ..." -> "3"
      if (!service.start.empty()) expected.push_back("start " + level);
      expected.push_back("end " + level);
    }
    EXPECT_EQ(LevelRecords(file, service.start, service.ends, *service.level), expected) << service.file;
  }
}

}  // namespace
