// Transient faults must never cost the player a healthy store: a lock held by another program, a
// full disk, a read-only file or folder. The file is left alone, its values are read where they
// can be, and changes that cannot be written stay counted until they are written or reported.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "TestFiles.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/WithoutFileOverride.h"

using engine::LogSeverity;
using engine::PreferenceStore;
using Access = engine::PreferenceStore::Access;

namespace {

// Another program's connection to the store.
class Holder {
 public:
  // SQLite usually hands back a handle even when opening fails, so the result is not checked here;
  // Run then reports the failure.
  explicit Holder(const std::filesystem::path& path) { sqlite3_open(path.c_str(), &db_); }
  ~Holder() { Release(); }
  bool Run(const char* sql) { return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  // Clears the pointer while closing, so an explicit Release followed by the destructor closes
  // only once. Closing the connection also rolls back its open transaction and drops its locks.
  void Release() {
    if (db_) sqlite3_close(std::exchange(db_, nullptr));
  }

 private:
  sqlite3* db_ = nullptr;
};

// Takes every lock so that not even a read gets through (as a program in exclusive mode does).
std::unique_ptr<Holder> LockForReading(const std::filesystem::path& path) {
  auto holder = std::make_unique<Holder>(path);
  // Exclusive locking mode keeps the locks after COMMIT, until the connection closes. The UPDATE
  // leaves the values as they are and is there to make the connection really write.
  EXPECT_TRUE(holder->Run("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = value; COMMIT;"));
  return holder;
}

// Starts each test from a healthy, closed store with LevelCount 7, so a later 7 means the old file
// was read and any other number tells where the value came from.
class StoreFaults : public ::testing::Test {
 public:
  void SetUp() override {
    auto store = PreferenceStore::OpenFile(path);
    store->SetInt("LevelCount", 7);
    store->SetString("BrisvaneGDPR", "1");
    // A fatal failure in SetUp keeps the test body from running on a store that was never written.
    ASSERT_TRUE(store->Save());
  }
  // Options that never sleep: each wait is counted and given up at once.
  PreferenceStore::OpenOptions CountingWaits() {
    PreferenceStore::OpenOptions options;
    // Returning false tells the store to stop waiting. The callback holds this fixture's address,
    // so the options must not outlive the test.
    options.waitWhileBusy = [this](int) {
      ++waits;
      return false;
    };
    return options;
  }
  // Looks for "corrupt" in the names because that is how a replaced file is labelled when it is
  // set aside.
  void ExpectNothingMovedAside() {
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    }
  }

  prefs_test::TempDir dir;
  std::filesystem::path path = dir / "prefs.db";
  int waits = 0;
};

}  // namespace

TEST_F(StoreFaults, ATransientFailureAtOpenLeavesAHealthyStoreInPlaceAndSaysNothingWillBeSaved) {
  struct Case {
    const char* name;
    // Makes the fault; what it returns lifts it when destroyed.
    std::function<std::shared_ptr<void>(StoreFaults&)> fault;
    Access access;
    // False only for the exclusive lock, where not even a read gets through; the other faults
    // block writing alone.
    bool valuesRead;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"locked by another program",
       [](StoreFaults& t) { return std::shared_ptr<void>(LockForReading(t.path)); }, Access::Memory, false,
       "locked by another program"},
      {"a read-only store file",
       [](StoreFaults& t) {
         std::filesystem::permissions(t.path, std::filesystem::perms::owner_read);
         // Used as the shared_ptr's deleter, so letting go of the fault restores the permissions.
         // The path is captured by value and does not depend on the fixture reference.
         auto lift = [path = t.path](testing_support::WithoutFileOverride* caps) {
           delete caps;
           std::filesystem::permissions(path, std::filesystem::perms::owner_all);
         };
         return std::shared_ptr<void>(new testing_support::WithoutFileOverride, lift);
       },
       Access::ReadOnly, true, "cannot be written"},
      {"a read-only profile folder",
       [](StoreFaults& t) {
         // The existing file can still be reached, but nothing new can be created beside it, such
         // as the journal files SQLite needs for WAL.
         std::filesystem::permissions(t.dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         // Full permissions must come back before the test ends, or TempDir could not remove the
         // folder's contents.
         auto lift = [dir = t.dir.Path()](testing_support::WithoutFileOverride* caps) {
           delete caps;
           std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
         };
         return std::shared_ptr<void>(new testing_support::WithoutFileOverride, lift);
       },
       Access::ReadOnly, true, "cannot be written"},
      {"a full disk", [](StoreFaults&) { return std::make_shared<testing_support::FileSizeLimit>(0); }, Access::ReadOnly,
       true, "nothing will be saved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = prefs_test::ReadBytes(path);
    testing_support::LogCapture log;
    {
      // Declared before the store, so the store is destroyed first, while the fault still holds.
      // Otherwise its destructor could write the 8 and the file would no longer match its earlier
      // bytes.
      std::shared_ptr<void> fault = c.fault(*this);
      auto store = PreferenceStore::OpenFile(path, CountingWaits());
      EXPECT_EQ(store->GetAccess(), c.access);
      // The default -1 shows that nothing was read, while 7 can only have come from the file.
      EXPECT_EQ(store->GetInt("LevelCount", -1), c.valuesRead ? 7 : -1);
      ASSERT_EQ(log.Count(LogSeverity::Error), 1);
      EXPECT_TRUE(log.Contains(c.said)) << log.lines.front().text;
      EXPECT_TRUE(log.Contains("nothing will be saved")) << log.lines.front().text;
      EXPECT_TRUE(log.Contains(path.string()));

      // A change of this session is kept, counted, and reported at Save, not dropped.
      store->SetInt("LevelCount", 8);
      store->Commit();
      EXPECT_EQ(store->GetInt("LevelCount"), 8);
      EXPECT_EQ(store->UnsavedCount(), 1);
      // Save returns false while a change remains unwritten, and logs the second error of the
      // session.
      EXPECT_FALSE(store->Save());
      EXPECT_TRUE(log.Contains("1 changed values could not be saved"));
      EXPECT_EQ(log.Count(LogSeverity::Error), 2);
    }
    EXPECT_EQ(log.Count(LogSeverity::Error), 2);  // the store's end does not say it again
    ExpectNothingMovedAside();
    EXPECT_TRUE(prefs_test::ReadBytes(path) == before) << "the store file was changed";
    // With the fault lifted, the same file opens normally and still has the 7, not the 8 of the
    // failed session.
    EXPECT_EQ(PreferenceStore::OpenFile(path)->GetInt("LevelCount"), 7);
  }
  // The count runs over all the cases; at least the locked one must have asked to wait.
  EXPECT_GT(waits, 0) << "the lock was not waited for";
}

TEST_F(StoreFaults, ALockReleasedWhileWaitedForGivesTheWholeStore) {
  auto holder = LockForReading(path);
  PreferenceStore::OpenOptions options;
  // Lifts the lock during the first wait and asks for another try, so the opening that began
  // blocked must finish with full access and the stored values.
  options.waitWhileBusy = [&](int) {
    holder->Release();
    return true;
  };
  testing_support::LogCapture log;
  auto store = PreferenceStore::OpenFile(path, options);
  EXPECT_EQ(store->GetAccess(), Access::ReadWrite);
  EXPECT_EQ(store->GetInt("LevelCount"), 7);
  // A wait that ends well is not an error.
  EXPECT_EQ(log.Count(LogSeverity::Error), 0);
}

TEST_F(StoreFaults, CommitsWhileAnotherProgramWritesStayPendingAndLandOnceItStops) {
  testing_support::LogCapture log;
  // Opened before the other writer appears, so the store has full access and only its later
  // commits meet the lock.
  auto store = PreferenceStore::OpenFile(path, CountingWaits());
  ASSERT_EQ(store->GetAccess(), Access::ReadWrite);
  Holder writer(path);
  // Takes SQLite's write lock at once without changing anything; the store's commits are refused
  // until this connection closes.
  ASSERT_TRUE(writer.Run("BEGIN IMMEDIATE"));
  store->SetInt("LevelCount", 9);
  for (int frame = 0; frame < 5; ++frame) store->Commit();
  EXPECT_EQ(waits, 0) << "a frame's commit waited for the lock";
  EXPECT_EQ(store->UnsavedCount(), 1);
  // Five failed commits give one error, so a long lock does not fill the log frame by frame.
  EXPECT_EQ(log.Count(LogSeverity::Error), 1);
  EXPECT_TRUE(log.Contains("locked by another program"));
  EXPECT_TRUE(log.Contains("kept"));

  // Save is the last chance: it waits, and says what it could not save.
  EXPECT_FALSE(store->Save());
  EXPECT_GT(waits, 0);
  EXPECT_TRUE(log.Contains("1 changed values could not be saved"));

  writer.Release();
  // Nothing was set since the failure: this Commit retries the change that was kept, and the count
  // falls from 1 to 0.
  store->Commit();
  EXPECT_EQ(store->UnsavedCount(), 0);
  EXPECT_TRUE(log.Contains("writing to"));
  store.reset();
  EXPECT_EQ(PreferenceStore::OpenFile(path)->GetInt("LevelCount"), 9);
  ExpectNothingMovedAside();
}

TEST_F(StoreFaults, CommitsOnAFullDiskStayPendingAndLandWhenThereIsRoomAgain) {
  testing_support::LogCapture log;
  auto store = PreferenceStore::OpenFile(path);
  const std::string big(200000, 'c');
  {
    // Leaves room for 4096 more bytes, far too little for the value of 200000.
    testing_support::FileSizeLimit full(std::filesystem::file_size(path) + 4096);
    store->SetString("shown_offer_names", big);
    store->SetInt("LevelCount", 8);
    for (int frame = 0; frame < 3; ++frame) store->Commit();
    // Both keys stay pending, though the int alone is tiny: a frame's changes are written together
    // or not at all.
    EXPECT_EQ(store->UnsavedCount(), 2);
    EXPECT_EQ(log.Count(LogSeverity::Error), 1);
    EXPECT_TRUE(log.Contains("could not write 2 changed values"));
    // Until there is room, reads are answered with the pending value.
    EXPECT_EQ(store->GetString("shown_offer_names"), big);
  }
  // The size limit ended with the block above, so this Commit can write both kept changes without
  // setting them again.
  store->Commit();
  EXPECT_EQ(store->UnsavedCount(), 0);
  EXPECT_TRUE(store->Save());
  store.reset();
  auto reopened = PreferenceStore::OpenFile(path);
  EXPECT_EQ(reopened->GetString("shown_offer_names"), big);
  EXPECT_EQ(reopened->GetInt("LevelCount"), 8);
  ExpectNothingMovedAside();
}

TEST_F(StoreFaults, ReadingOnlyNeverCreatesRepairsOrWrites) {
  std::string error;
  // Failure is reported through a null result and the error text, with no fallback store as
  // OpenFile would give.
  auto store = PreferenceStore::OpenReadOnly(path, error);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->GetAccess(), Access::ReadOnly);
  EXPECT_EQ(store->GetInt("LevelCount"), 7);
  store.reset();

  EXPECT_EQ(PreferenceStore::OpenReadOnly(dir / "none.db", error), nullptr);
  EXPECT_FALSE(std::filesystem::exists(dir / "none.db"));
  EXPECT_NE(error.find("none.db"), std::string::npos) << error;

  const std::string garbage(5000, 'g');
  prefs_test::WriteBytes(dir / "damaged.db", garbage);
  EXPECT_EQ(PreferenceStore::OpenReadOnly(dir / "damaged.db", error), nullptr);
  EXPECT_NE(error.find("damaged"), std::string::npos) << error;
  // OpenFile would move such a file aside and replace it; here its bytes must stay as they were.
  EXPECT_TRUE(prefs_test::ReadBytes(dir / "damaged.db") == garbage);
  ExpectNothingMovedAside();

  auto holder = LockForReading(path);
  // Under the same lock OpenFile returns an empty store in memory, whereas this call returns null.
  EXPECT_EQ(PreferenceStore::OpenReadOnly(path, error, CountingWaits()), nullptr);
  EXPECT_NE(error.find("locked"), std::string::npos) << error;
}

// SQLite's own lock waits and the store's retries share one bound: a lock held for the whole wait
// costs one busyTimeout at opening and one at Save, not one per retry, and the wait is said.
TEST_F(StoreFaults, ALockHeldThroughoutIsWaitedForWithinOneBoundAndSaid) {
  constexpr int kBound = 20;  // waits one open or one Save may take
  int calls = 0, longest = 0;
  PreferenceStore::OpenOptions options;
  // Attempts count from 0, so 0 to 19 ask to go on and attempt 20 gives up: 21 calls at most for
  // one wait.
  options.waitWhileBusy = [&](int attempt) {
    ++calls;
    longest = std::max(longest, attempt);
    return attempt < kBound;
  };
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  // Live outside the cases because the lambdas capture them by reference and run later, in the
  // loop.
  std::unique_ptr<Holder> reader, writer;
  std::unique_ptr<PreferenceStore> store;
  const std::vector<Case> cases = {
      {"opening a store locked for reading",
       [&] {
         reader = LockForReading(path);
         store = PreferenceStore::OpenFile(path, options);
         EXPECT_EQ(store->GetAccess(), Access::Memory);
         store.reset();
         // Ends the read lock, which would otherwise block the opening in the next case.
         reader.reset();
       }},
      {"saving while another program writes",
       [&] {
         store = PreferenceStore::OpenFile(path, options);
         ASSERT_EQ(store->GetAccess(), Access::ReadWrite);
         writer = std::make_unique<Holder>(path);
         ASSERT_TRUE(writer->Run("BEGIN IMMEDIATE"));
         store->SetInt("LevelCount", 9);
         // Forgets calls made while opening, so that the bound is measured for Save alone.
         calls = 0;
         EXPECT_FALSE(store->Save());
         EXPECT_EQ(store->UnsavedCount(), 1);
         // The lock goes before the store does, so closing the store does not run into it again.
         writer.reset();
         store.reset();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::LogCapture log;
    calls = 0;
    longest = 0;
    c.run();
    EXPECT_LE(calls, kBound + 1) << "each retry waited for the whole bound again";
    // With 21 calls the highest attempt must be 20. If each retry began again at 0, the highest
    // number would lag behind the number of calls.
    EXPECT_EQ(longest, calls - 1) << "the attempts of one wait are not counted through";
    EXPECT_TRUE(log.Contains("locked by another program; waiting up to"));
  }
}
