// `quiver prefs` and `quiver play` on profiles a person may have: healthy, missing, damaged,
// locked, read-only. Each run is the real executable; what it prints and its exit status count.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <linux/capability.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class QuiverCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "quiver-app-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    profile = root / "profile";
  }
  void TearDown() override {
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(root, ec);
  }

  // Runs quiver with `args`. `asOrdinaryUser`: without the capabilities that let root ignore file
  // permissions, so that read-only files and folders are read-only as for a player.
  Outcome Quiver(std::vector<std::string> args, bool asOrdinaryUser = false, const std::string& contentDir = "") {
    const auto outPath = root / "stdout", errPath = root / "stderr";
    pid_t pid = fork();
    if (pid == 0) {
      const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, 1);
      dup2(err, 2);
      if (!contentDir.empty()) setenv("QUIVER_CONTENT_DIR", contentDir.c_str(), 1);
      // As from a shell: the default action for an over-limit write (the test runner may ignore it).
      std::signal(SIGXFSZ, SIG_DFL);
      if (fileSizeLimit > 0) {
        rlimit limit{fileSizeLimit, fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      if (asOrdinaryUser) {
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
      }
      std::vector<char*> argv;
      std::string program = QUIVER_EXECUTABLE;
      argv.push_back(program.data());
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    Outcome run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    return run;
  }

  void Store(std::initializer_list<std::pair<const char*, int>> values) {
    auto store = engine::PreferenceStore::OpenFile(profile / "prefs.sqlite");
    for (const auto& [key, value] : values) store->SetInt(key, value);
    ASSERT_TRUE(store->Save());
  }
  std::vector<std::string> Files() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(profile, ec)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path root, profile;
  rlim_t fileSizeLimit = 0;  // bytes a file of the run may grow to (ulimit -f); 0: no limit
};

}  // namespace

TEST_F(QuiverCommand, PrefsShowsAHealthyStoreAndChangesNothing) {
  Store({{"LevelCount", 4}, {"BrisvaneGDPR", 1}});
  const std::string before = ReadFile(profile / "prefs.sqlite");
  const Outcome run = Quiver({"prefs", "--profile", profile.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("preferences in " + (profile / "prefs.sqlite").string()), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("LevelCount = 4"), std::string::npos) << run.out;
  EXPECT_TRUE(ReadFile(profile / "prefs.sqlite") == before);
}

TEST_F(QuiverCommand, PrefsOnAProfileWithoutAStoreCreatesNothing) {
  const Outcome run = Quiver({"prefs", "--profile", profile.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("no preferences stored"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(profile.string()), std::string::npos) << run.out;
  EXPECT_FALSE(std::filesystem::exists(profile));
}

TEST_F(QuiverCommand, PrefsThatCannotReadTheStoreFailsAndRepairsNothing) {
  std::filesystem::create_directories(profile);
  const std::string garbage(8192, 'q');
  std::ofstream(profile / "prefs.sqlite", std::ios::binary) << garbage;
  const Outcome run = Quiver({"prefs", "--profile", profile.string()});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find((profile / "prefs.sqlite").string()), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("preferences in"), std::string::npos) << run.out;
  EXPECT_TRUE(ReadFile(profile / "prefs.sqlite") == garbage);
  EXPECT_EQ(Files(), std::vector<std::string>{"prefs.sqlite"});
}

TEST_F(QuiverCommand, PrefsReadsAStoreInAReadOnlyFolder) {
  Store({{"LevelCount", 6}});
  std::filesystem::permissions(profile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const Outcome run = Quiver({"prefs", "--profile", profile.string()}, true);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("LevelCount = 6"), std::string::npos) << run.out;
}

TEST_F(QuiverCommand, APlayThatCannotSaveWhatItChangedFailsAndSaysSoEvenWhenQuiet) {
  Store({{"LevelCount", 2}});
  const std::string before = ReadFile(profile / "prefs.sqlite");
  std::filesystem::permissions(profile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const Outcome run = Quiver({"play", "--frames", "400", "--quiet", "--profile", profile.string()}, true);
  EXPECT_EQ(run.status, 3) << run.out << run.err;
  EXPECT_NE(run.err.find("nothing will be saved"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("changed values were not saved"), std::string::npos) << run.err;
  EXPECT_TRUE(ReadFile(profile / "prefs.sqlite") == before);
  // The run itself went on, with the stored progress.
  EXPECT_NE(run.out.find("SDK initialised"), std::string::npos) << run.out;
}

// A level file of the wrong shape once aborted the game scene with an unnamed JSON error and
// status 0: now the file is named on stderr and the level plays from what is left.
TEST_F(QuiverCommand, ALevelFileOfTheWrongShapeIsNamedAndTheGameScenePlaysOn) {
  const char* content = std::getenv("QUIVER_CONTENT_DIR");
  ASSERT_NE(content, nullptr);
  const auto copy = root / "content";
  std::filesystem::copy(content, copy, std::filesystem::copy_options::recursive);
  std::ofstream(copy / "levels" / "patterns.json", std::ios::trunc) << "[\"not\", \"an object\"]";
  const Outcome run = Quiver({"play", "--frames", "400", "--profile", profile.string()}, false, copy.string());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find((copy / "levels" / "patterns.json").string()), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("where an object was expected"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("level 1 assembled"), std::string::npos) << run.out;
}

// --frame-stats counts every frame of the run once, under the phase it was spent in, from the
// loading scene to the merge board of the first level.
TEST_F(QuiverCommand, FrameStatsAccountForEveryFrameByPhase) {
  const Outcome run = Quiver({"play", "--frames", "400", "--quiet", "--frame-stats", "--profile", profile.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  long long counted = 0;
  std::vector<std::string> phases;
  for (size_t at = run.out.find("frame stats: "); at != std::string::npos; at = run.out.find("frame stats: ", at + 1)) {
    const std::string line = run.out.substr(at, run.out.find('\n', at) - at);
    const size_t colon = line.find(": ", 13);
    phases.push_back(line.substr(13, colon - 13));
    double median = 0, p99 = 0, max = 0;
    long long frames = 0, worst = 0;
    ASSERT_EQ(std::sscanf(line.c_str() + colon + 2, "%lld frames, median %lf us, p99 %lf us, max %lf us (frame %lld)",
                          &frames, &median, &p99, &max, &worst),
              5)
        << line;
    EXPECT_TRUE(median <= p99 && p99 <= max) << line;
    EXPECT_TRUE(worst >= 1 && worst <= 400) << line;
    counted += frames;
  }
  EXPECT_EQ(phases, (std::vector<std::string>{"loading", "SDK start-up", "scene build", "merge"})) << run.out;
  EXPECT_EQ(counted, 400) << run.out;
  EXPECT_NE(run.out.find("ran 400 frames"), std::string::npos) << run.out;
}

TEST_F(QuiverCommand, PrefsOnAProfileThatCannotHoldAStoreFailsSayingWhy) {
  struct Case {
    const char* name;
    std::filesystem::path profile;
    const char* why;
  };
  std::ofstream(root / "a-file") << "not a folder";
  const std::vector<Case> cases = {
      {"a regular file", root / "a-file", "not a folder"},
      {"a name too long", root / std::string(300, 'p'), "too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome run = Quiver({"prefs", "--profile", c.profile.string()});
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.err.find("cannot hold a store"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("no preferences stored"), std::string::npos) << run.out;
  }
}

// Number options refuse what turns their bound off (nan, infinities) and say the range plainly.
TEST_F(QuiverCommand, NumberOptionsRefuseNonFiniteAndOutOfRangeValuesReadably) {
  struct Case {
    std::vector<std::string> args;
    const char* said;
  };
  const std::vector<Case> cases = {
      {{"--level-seconds", "nan"}, "not a finite number"},
      {{"--level-seconds", "inf"}, "not a finite number"},
      {{"--level-seconds", "-inf"}, "not a finite number"},
      {{"--level-seconds", "0"}, "must be above 0"},
      {{"--levels", "0"}, "must be above 0"},
      {{"--frames", "-5"}, "must be above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    std::vector<std::string> args = {"play", "--profile", profile.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome run = Quiver(args);
    EXPECT_NE(run.status, 0);
    const std::string said = run.out + run.err;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_LT(said.size(), 400u) << "the range is stated unreadably: " << said;
    EXPECT_FALSE(std::filesystem::exists(profile)) << "a refused command line started a run";
  }
}

// A file-size limit once killed the game with SIGXFSZ when the store's journal reached it, saying
// nothing: now the write fails as on a full disk, and the run reports what it could not save.
TEST_F(QuiverCommand, AFileSizeLimitFailsTheWriteAndTheRunReportsWhatItCouldNotSave) {
  fileSizeLimit = 24 * 1024;
  const Outcome run = Quiver({"play", "--frames", "400", "--quiet", "--profile", profile.string()});
  EXPECT_EQ(run.status, 3) << run.out << run.err;
  EXPECT_NE(run.err.find("changed values were not saved"), std::string::npos) << run.err;
}

// Where consent applies, the consent form's answer is what the run keeps and reports: the library
// writes the TC string of the player's choice (every purpose, or none), a form closed for later
// leaves none, and the publisher's service is told the player is in the consent zone. Where it does
// not apply, no form is shown and no TC string written.
TEST_F(QuiverCommand, TheConsentRegionAndThePlayersChoiceDecideWhatIsStoredAndReported) {
  struct Case {
    const char* region;
    const char* choice;
    const char* tcString;  // nullptr: none stored
    const char* zone;
  };
  const Case cases[] = {
      {"applies", "accept", "IABTCF_TCString = \"CAAAAAAAAAAAAEsACBENCWEgAP_A", "\"is_gdpr_zone\":1"},
      {"applies", "decline", "IABTCF_TCString = \"CAAAAAAAAAAAAEsACBENCWEgAAAA", "\"is_gdpr_zone\":1"},
      {"applies", "later", nullptr, "\"is_gdpr_zone\":1"},
      {"does-not-apply", "accept", nullptr, "\"is_gdpr_zone\":0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.region) + " " + c.choice);
    std::error_code ec;
    std::filesystem::remove_all(profile, ec);
    const Outcome run = Quiver({"play", "--frames", "400", "--quiet", "--consent-region", c.region, "--consent",
                                c.choice, "--profile", profile.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const Outcome prefs = Quiver({"prefs", "--profile", profile.string()});
    if (c.tcString) {
      EXPECT_NE(prefs.out.find(c.tcString), std::string::npos) << prefs.out;
    } else {
      EXPECT_EQ(prefs.out.find("IABTCF_TCString"), std::string::npos) << prefs.out;
    }
    EXPECT_NE(ReadFile(profile / "outbox" / "ormanalytics.jsonl").find(c.zone), std::string::npos);
  }
  const Outcome refused = Quiver({"play", "--consent", "maybe", "--profile", profile.string()});
  EXPECT_NE(refused.status, 0);
}
