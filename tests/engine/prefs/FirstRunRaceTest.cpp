// Two first runs started at once on a profile with no store yet: each must find a usable store,
// and neither may move the other's freshly made file aside.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

#include "TestFiles.h"
#include "engine/prefs/PreferenceStore.h"

using engine::PreferenceStore;

namespace {

// Waits on `go` so both children open at the same moment, writes its own key and saves.
pid_t StartFirstRun(const std::filesystem::path& path, int go, const std::string& key) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  char byte;
  if (read(go, &byte, 1) != 1) _exit(3);
  // The race is what is tested, not the bound of the wait: a loaded machine may hold the other
  // run's lock past the store's usual 2 s.
  PreferenceStore::OpenOptions options;
  options.busyTimeout = std::chrono::seconds(60);
  auto store = PreferenceStore::OpenFile(path, options);
  store->SetInt(key, 1);
  const bool saved = store->Save();
  store.reset();
  _exit(saved ? 0 : 4);
}

}  // namespace

TEST(FirstRunRace, TwoFirstRunsAtOnceBothKeepTheirValuesAndNothingIsMovedAside) {
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    prefs_test::TempDir dir;
    const auto path = dir / "profile/prefs.db";
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const pid_t first = StartFirstRun(path, go[0], "first");
    const pid_t second = StartFirstRun(path, go[0], "second");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    close(go[0]);
    ASSERT_EQ(write(go[1], "xx", 2), 2);
    close(go[1]);
    for (pid_t pid : {first, second}) {
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
      EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    }
    auto store = PreferenceStore::OpenFile(path);
    EXPECT_EQ(store->GetInt("first"), 1);
    EXPECT_EQ(store->GetInt("second"), 1);
  }
}
