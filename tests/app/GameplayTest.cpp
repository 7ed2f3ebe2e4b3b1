// The whole game played by the autoplay through the real executable: levels from the merge board
// through the run to their end, one line each, the same lines for the same seed, and progress
// kept from one run to the next.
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
  };

  Run Play(const std::string& profile, const std::vector<std::string>& extra) {
    const auto outPath = root / "stdout";
    pid_t pid = fork();
    if (pid == 0) {
      FILE* out = std::freopen(outPath.c_str(), "w", stdout);
      FILE* err = std::freopen((root / "stderr").c_str(), "w", stderr);
      (void)out, (void)err;
      std::vector<std::string> args = {QUIVER_EXECUTABLE, "play", "--quiet", "--profile", (root / profile).string()};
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
  bool normal = false, boss = false, bonus = false;
  for (size_t i = 0; i < first.levelLines.size(); ++i) {
    const std::string& line = first.levelLines[i];
    EXPECT_EQ(line.rfind("level " + std::to_string(i + 1) + " ", 0), 0u) << line;
    normal |= line.find(" normal [") != std::string::npos;
    boss |= line.find(" boss [") != std::string::npos;
    bonus |= line.find(" bonus [") != std::string::npos;
  }
  EXPECT_TRUE(normal && boss && bonus) << first.out;
  EXPECT_NE(first.out.find("levels won"), std::string::npos);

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

}  // namespace
