// The store killed by the operating system: what a committed frame wrote must survive, whole.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/LogCapture.h"

using engine::PreferenceStore;

namespace {

constexpr int kKeysPerFrame = 20;
// Frames a child writes at most; then it waits to be killed (keeps the file small on a slow run).
constexpr int kFramesPerChild = 300;

std::string Key(int frame, int i) {
  std::string key = "k";
  return key.append(std::to_string(frame)).append("_").append(std::to_string(i));
}
// About a kilobyte per value, so most of a frame's time is spent in the commit.
std::string Value(int frame, int i) {
  return std::string(1000, static_cast<char>('a' + (frame + i) % 26)) + std::to_string(frame * 100 + i);
}

// What the child tells the parent, before and after each commit.
struct Report {
  int frame;
  int committed;  // 0: about to commit, 1: committed
};

bool ReadReport(int fd, Report& report) {
  return read(fd, &report, sizeof report) == static_cast<ssize_t>(sizeof report);
}

// Child side: frames of kKeysPerFrame keys plus "frame", each committed. It reports before the
// commit too, so a kill sent on that report lands inside the commit.
[[noreturn]] void WriteFrames(const std::filesystem::path& path, int reportFd, int holdFd) {
  auto store = PreferenceStore::OpenFile(path);
  const int first = store->GetInt("frame", -1) + 1;
  for (int frame = first; frame < first + kFramesPerChild; ++frame) {
    for (int i = 0; i < kKeysPerFrame; ++i) store->SetString(Key(frame, i), Value(frame, i));
    store->SetInt("frame", frame);
    for (int committed = 0; committed < 2; ++committed) {
      if (committed) store->Commit();
      Report report{frame, committed};
      if (write(reportFd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(3);
    }
  }
  char byte;
  while (read(holdFd, &byte, 1) > 0) {
  }
  _exit(2);
}

struct Child {
  pid_t pid = -1;
  int reports = -1;
  int hold = -1;  // write end kept open so the child's final read blocks until it is killed
};

Child StartChild(const std::filesystem::path& path) {
  int reports[2], hold[2];
  if (pipe(reports) != 0 || pipe(hold) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(reports[0]);
    close(hold[1]);
    WriteFrames(path, reports[1], hold[0]);
  }
  close(reports[1]);
  close(hold[0]);
  return {pid, reports[0], hold[1]};
}

}  // namespace

TEST(StoreCrash, SigkillWhileWritingKeepsEveryCommittedFrameWhole) {
  prefs_test::TempDir dir;
  const auto path = dir / "prefs.db";
  int reported = -1;
  // Several kills on the same file, each child starting from the store its predecessor left; the
  // kills alternate between "about to commit" (lands mid-commit) and "committed" (lands mid-frame).
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Child child = StartChild(path);
    ASSERT_GT(child.pid, 0);
    Report report{};
    auto take = [&] {
      if (!ReadReport(child.reports, report)) return false;
      if (report.committed) reported = report.frame;
      return true;
    };
    for (int seen = 0; seen < 4 + 4 * round + round % 2 && take(); ++seen) {
    }
    ASSERT_EQ(kill(child.pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    while (take()) {
    }  // reports already in the pipe
    close(child.reports);
    close(child.hold);

    ASSERT_EQ(prefs_test::IntegrityCheck(path), "ok");
    testing_support::LogCapture log;
    auto store = PreferenceStore::OpenFile(path);
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), 0);
    const int stored = store->GetInt("frame", -1);

    ASSERT_GE(stored, reported);
    int wrong = 0;
    for (int f = 0; f <= stored; ++f) {
      for (int i = 0; i < kKeysPerFrame; ++i) {
        if (store->GetString(Key(f, i)) != Value(f, i)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
    // The frame being written when the kill came is absent entirely, not in part.
    for (int i = 0; i < kKeysPerFrame; ++i) EXPECT_FALSE(store->HasKey(Key(stored + 1, i))) << Key(stored + 1, i);
  }
}

TEST(StoreCrash, AProcessThatDiesLosesOnlyItsUncommittedWrites) {
  prefs_test::TempDir dir;
  const auto path = dir / "prefs.db";
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto store = PreferenceStore::OpenFile(path);
    store->SetInt("LevelCount", 5);
    store->SetString("shown_offer_names", "starter");
    store->Commit();
    store->SetInt("LevelCount", 6);
    store->SetInt("made_review", 1);
    _exit(0);  // no destructors: the frame in progress dies with the process
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  auto store = PreferenceStore::OpenFile(path);
  EXPECT_EQ(store->GetInt("LevelCount"), 5);
  EXPECT_EQ(store->GetString("shown_offer_names"), "starter");
  EXPECT_FALSE(store->HasKey("made_review"));
}
