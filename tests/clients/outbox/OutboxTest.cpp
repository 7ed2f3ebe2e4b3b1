/*
 * Writes records through the static outbox and compares the files on disk with the lines it keeps
 * in memory. SetDirectory starts a session that appends each service's records to its own .jsonl
 * file, and an empty path ends it. Disk trouble is logged once per file and session, while the
 * memory copy goes on growing. Since this state outlives a test, each one clears the lines and
 * detaches the directory when done.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "clients/outbox/Outbox.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"

using clients::Outbox;

TEST(Outbox, AppendsOneLinePerCallToTheServicesFile) {
  // The process id keeps test processes running side by side out of each other's directory.
  const auto dir = std::filesystem::path(::testing::TempDir()) / ("quiver_outbox_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Outbox::Clear();
  Outbox::SetDirectory(dir);
  Outbox::Write("appsflyer", R"({"event":"af_level_achieved"})");
  Outbox::Write("appsflyer", R"({"event":"af_ad_reward"})");
  Outbox::Write("../escape", R"({"event":"x"})");  // a name is never a path
  Outbox::SetDirectory({});
  std::ifstream in(dir / "appsflyer.jsonl");
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first, R"({"event":"af_level_achieved"})");
  EXPECT_EQ(second, R"({"event":"af_ad_reward"})");
  // The two dots and the slash each became an underscore, so the file stays inside the directory.
  EXPECT_TRUE(std::filesystem::exists(dir / "___escape.jsonl"));
  EXPECT_EQ(Outbox::Lines("appsflyer").size(), 2u);
  std::filesystem::remove_all(dir);
}

namespace {

// A fresh outbox directory for each test, and the log lines the outbox writes meanwhile.
class OutboxFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::path(::testing::TempDir()) /
          ("quiver_outbox_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Outbox::Clear();
  }
  void TearDown() override {
    // Detached before the directory is deleted, so that a later test's writes don't go to a path
    // that is gone.
    Outbox::SetDirectory({});
    std::filesystem::remove_all(dir);
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path dir;
  testing_support::LogCapture log;
};

}  // namespace

TEST_F(OutboxFiles, ATornLastLineFromAnEarlierRunIsEndedBeforeTheFirstRecord) {
  // The streams are temporaries and close at the end of their statements, so the content is on
  // disk before the outbox first opens the files.
  std::ofstream(dir / "firebase.jsonl", std::ios::binary) << "{\"event\":\"a\"}\n{\"event\":\"cut sh";
  std::ofstream(dir / "appsflyer.jsonl", std::ios::binary) << "{\"event\":\"whole\"}\n";
  Outbox::SetDirectory(dir);
  Outbox::Write("firebase", R"({"event":"b"})");
  Outbox::Write("firebase", R"({"event":"c"})");
  Outbox::Write("appsflyer", R"({"event":"next"})");
  // The cut line is kept and merely closed with a newline, so it spoils no record but itself. The
  // second write adds no further newline, and the file that ended properly gets none at all.
  EXPECT_EQ(Read("firebase.jsonl"), "{\"event\":\"a\"}\n{\"event\":\"cut sh\n{\"event\":\"b\"}\n{\"event\":\"c\"}\n");
  EXPECT_EQ(Read("appsflyer.jsonl"), "{\"event\":\"whole\"}\n{\"event\":\"next\"}\n");
  EXPECT_EQ(log.Count(engine::LogSeverity::Error), 0);
}

// Opening a FIFO for writing normally waits for a reader. None exists here, so an outbox that
// opened it the ordinary way would hang this test.
TEST_F(OutboxFiles, ANonRegularFileIsRefusedWithOneErrorAndNeverBlocks) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"a FIFO without a reader", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       "not a regular file"},
      {"a directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.lines.clear();
    const std::filesystem::path path = dir / "gameanalytics.jsonl";
    std::filesystem::remove_all(path);
    c.make(path);
    Outbox::SetDirectory(dir);
    for (int i = 0; i < 3; ++i) Outbox::Write("gameanalytics", R"({"event":"business"})");
    // Three writes give one error, since the refusal is remembered for the session. The
    // SetDirectory call of the next case starts a new one, which may complain again.
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), 1);
    EXPECT_TRUE(log.Contains(c.said));
    EXPECT_TRUE(log.Contains(path.string()));
    Outbox::SetDirectory({});
  }
  // Two cases of three writes each: neither a failed file nor a change of directory removes lines
  // from memory.
  EXPECT_EQ(Outbox::Lines("gameanalytics").size(), 6u);  // kept in memory all the same
}

TEST_F(OutboxFiles, RecordsLostToAFullDeviceAreSaidOncePerFileAndSession) {
  Outbox::SetDirectory(dir);
  Outbox::Write("appmetrica", R"({"event":"first"})");
  // Must be larger than the room left under the limit. The first record takes 18 bytes, which
  // becomes the size limit, so a record of over 4096 bytes fits neither behind it nor in an empty
  // file.
  const std::string big(4096, 'x');
  {
    testing_support::FileSizeLimit full(std::filesystem::file_size(dir / "appmetrica.jsonl"));
    for (int i = 0; i < 3; ++i) Outbox::Write("appmetrica", "{\"event\":\"" + big + "\"}");
    for (int i = 0; i < 2; ++i) Outbox::Write("facebook", "{\"event\":\"" + big + "\"}");  // nor can a new file
  }
  // Five writes fail, but there is one error for each of the two files.
  EXPECT_EQ(log.Count(engine::LogSeverity::Error), 2);
  EXPECT_TRUE(log.Contains("appmetrica.jsonl' are being lost"));
  EXPECT_TRUE(log.Contains("facebook.jsonl' are being lost"));
  // A new session says it again.
  Outbox::SetDirectory(dir);
  {
    testing_support::FileSizeLimit full(std::filesystem::file_size(dir / "appmetrica.jsonl"));
    Outbox::Write("appmetrica", "{\"event\":\"" + big + "\"}");
  }
  EXPECT_EQ(log.Count(engine::LogSeverity::Error), 3);
  // A search that may only match at position 0 is a test for the beginning: the first record must
  // be intact, whatever follows it.
  EXPECT_EQ(Read("appmetrica.jsonl").rfind("{\"event\":\"first\"}\n", 0), 0u);
}
