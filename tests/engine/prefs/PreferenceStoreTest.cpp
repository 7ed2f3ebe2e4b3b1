/*
 * Exercises a typed key-value store backed by an SQLite file, mostly by writing through one store
 * object, letting it go and reading back through a second one on the same path. Setters change
 * what the same object reads at once, while the file changes at Commit, at Save or when the store
 * is destroyed. Some tests look behind the store with a separate SQLite connection or with raw
 * bytes, to tell what is on disk from what is only in memory. Others plant bad rows or ruined
 * files first and check what opening makes of them. LogCapture must be alive before the call whose
 * messages are examined.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "TestFiles.h"
#include "support/LogCapture.h"

using engine::LogSeverity;
using engine::PreferenceStore;
using prefs_test::TempDir;

namespace {

// Gives each test its own directory. The profile subfolder does not exist at first, so the first
// OpenFile has to create it as well as the database.
class PreferenceStoreFile : public ::testing::Test {
 protected:
  std::unique_ptr<PreferenceStore> Open() { return PreferenceStore::OpenFile(path); }
  TempDir dir;
  // Must stay below dir, because members are initialised in declaration order and this one is
  // built from it.
  std::filesystem::path path = dir / "profile/prefs.db";
};

// What each getter returns, as text, with defaults that no stored value uses.
std::string ReadAs(const PreferenceStore& store, const std::string& type) {
  // std::to_string prints floats with six decimals, which is why the table below expects -1.500000
  // and 2.500000.
  if (type == "int") return std::to_string(store.GetInt("key", -1));
  if (type == "float") return std::to_string(store.GetFloat("key", -1.5f));
  return store.GetString("key", "default");
}

}  // namespace

// Runs the nine pairs of stored and read type. Nothing is converted: the string "7" read as int
// gives -1, and the int 7 read as float gives -1.5.
TEST_F(PreferenceStoreFile, ReadingWithTheWrongTypeGivesTheDefaultBeforeAndAfterReopen) {
  struct Case {
    std::string stored, read, expected;
  };
  const std::vector<Case> cases = {
      {"int", "int", "7"},          {"int", "float", "-1.500000"},   {"int", "string", "default"},
      {"float", "int", "-1"},       {"float", "float", "2.500000"},  {"float", "string", "default"},
      {"string", "int", "-1"},      {"string", "float", "-1.500000"}, {"string", "string", "7"},
  };
  testing_support::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored + " read as " + c.read);
    {
      auto store = Open();
      // The cases share one file, so the key left by the previous case is cleared first.
      store->DeleteAll();
      if (c.stored == "int") store->SetInt("key", 7);
      if (c.stored == "float") store->SetFloat("key", 2.5f);
      if (c.stored == "string") store->SetString("key", "7");
      // Read before Commit, so this answer comes from the pending change; the same check after
      // reopening covers the value loaded from disk.
      EXPECT_EQ(ReadAs(*store, c.read), c.expected);
      store->Commit();
    }
    auto reopened = Open();
    EXPECT_EQ(ReadAs(*reopened, c.read), c.expected);
    // A mismatched read must leave the stored value alone, not delete it.
    EXPECT_TRUE(reopened->HasKey("key"));
  }
  EXPECT_TRUE(log.Contains("'key' holds a string, not an int"));
  EXPECT_EQ(log.Count(LogSeverity::Error), 0);
}

TEST_F(PreferenceStoreFile, ExtremeValuesAndHostileKeysSurviveReopen) {
  // The explicit length keeps all three bytes; built from the literal alone, the string would end
  // at the NUL and be just "a".
  const std::string withNul("a\0b", 3);
  const std::string longText(100000, 'x');
  // Pasted into a statement, this key would close the quoted text and drop the table. Reading 5
  // back under it shows that keys are handled as data.
  const std::string sqlKey = "'); DROP TABLE prefs; --";
  {
    auto store = Open();
    store->SetInt("min", INT_MIN);
    store->SetInt("max", INT_MAX);
    // The smallest positive float becomes zero if denormals are flushed or too few digits are
    // kept.
    store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store->SetFloat("inf", -std::numeric_limits<float>::infinity());
    // SQLite stores a NaN bound as a double as NULL, so a NaN needs care to come back as a number.
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("third", 1.f / 3.f);
    store->SetString("nul", withNul);
    store->SetString("utf8", "\xC3\xBC\xE2\x82\xAC");
    store->SetString("empty", "");
    store->SetString("long", longText);
    store->SetInt(sqlKey, 5);
    store->SetInt(withNul, 6);
    store->SetInt("CurrentPrecise_totalCoin", 1234);
    store->Save();
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("min"), INT_MIN);
  EXPECT_EQ(store->GetInt("max"), INT_MAX);
  EXPECT_EQ(store->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store->GetFloat("inf"), -std::numeric_limits<float>::infinity());
  // NaN equals nothing, itself included, hence isnan. The default of 1 makes a lost value fail the
  // check.
  EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.f)));
  // One third has no exact binary form, so exact equality holds only if no bit was lost on the
  // way.
  EXPECT_EQ(store->GetFloat("third"), 1.f / 3.f);
  EXPECT_EQ(store->GetString("nul"), withNul);
  EXPECT_EQ(store->GetString("utf8"), "\xC3\xBC\xE2\x82\xAC");
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "d"), "");
  EXPECT_EQ(store->GetString("long"), longText);
  EXPECT_EQ(store->GetInt(sqlKey), 5);
  EXPECT_EQ(store->GetInt(withNul), 6);
  EXPECT_FALSE(store->HasKey("a"));  // the key with a NUL is not cut short
  EXPECT_EQ(store->GetInt("CurrentPrecise_totalCoin"), 1234);
}

TEST_F(PreferenceStoreFile, DeleteKeyAndDeleteAllReachTheFile) {
  {
    auto store = Open();
    store->SetInt("LevelCount", 3);
    store->SetInt("ThemeCount", 2);
    store->SetString("shown_offer_names", "a,b");
    // Puts the three keys in the file first, so that the deletion below has to remove a stored row
    // and not merely cancel a pending write.
    store->Commit();
    store->DeleteKey("ThemeCount");
    // Deleting a key that was never set is allowed and does not disturb the others.
    store->DeleteKey("never_set");
    EXPECT_FALSE(store->HasKey("ThemeCount"));
    EXPECT_EQ(store->GetInt("ThemeCount", 9), 9);
    store->Commit();
  }
  {
    auto store = Open();
    EXPECT_EQ(store->GetInt("LevelCount"), 3);
    EXPECT_FALSE(store->HasKey("ThemeCount"));
    // Within one frame: everything goes, then one key is written again; only that one remains.
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("LevelCount"));
    store->SetInt("made_review", 1);
    store->Commit();
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("LevelCount"));
  EXPECT_FALSE(store->HasKey("shown_offer_names"));
  EXPECT_EQ(store->GetInt("made_review"), 1);
  // Counts rows in the file itself: the deleted keys must be gone from the table, not just hidden
  // by the store.
  EXPECT_EQ(prefs_test::RawQuery(path, "SELECT count(*) FROM prefs"), "1");
}

TEST_F(PreferenceStoreFile, WritesReachTheFileOnlyAtCommitAndEachValueIsStoredWithItsType) {
  auto store = Open();
  store->SetInt("LevelCount", 1);
  store->SetInt("LevelCount", 2);
  // Opening has already created the table, so the query succeeds and counts 0 rows while both
  // writes are still pending.
  EXPECT_EQ(prefs_test::RawQuery(path, "SELECT count(*) FROM prefs"), "0");
  store->Commit();
  // Type 0 marks an int. Two writes to one key in a frame leave one row with the later value,
  // hence "0:2".
  EXPECT_EQ(prefs_test::RawQuery(path, "SELECT type || ':' || value FROM prefs WHERE key = 'LevelCount'"), "0:2");
  store->SetString("LevelCount", "two");
  store->Commit();
  // Writing another type to the key replaces type and value together; 2 marks a string.
  EXPECT_EQ(prefs_test::RawQuery(path, "SELECT type || ':' || value FROM prefs WHERE key = 'LevelCount'"), "2:two");
  // WAL mode is recorded in the database file, so this separate connection reports it too.
  EXPECT_EQ(prefs_test::RawQuery(path, "PRAGMA journal_mode"), "wal");
}

TEST_F(PreferenceStoreFile, AnUnreadableStoredValueIsDroppedWithAWarning) {
  // The temporary store dies at the end of this statement, and its destructor writes the value
  // without a Commit. It also leaves the table that the raw INSERT needs.
  Open()->SetInt("keep", 1);
  // Values a damaged or foreign writer could leave: an int too large, an unknown type, a text "int".
  prefs_test::RawQuery(path,
                       "INSERT INTO prefs VALUES ('big', 0, 9999999999), ('odd', 7, 1), ('text', 0, 'abc')");
  testing_support::LogCapture log;
  auto store = Open();
  EXPECT_EQ(store->GetInt("keep"), 1);
  for (const char* key : {"big", "odd", "text"}) {
    EXPECT_FALSE(store->HasKey(key)) << key;
    EXPECT_TRUE(log.Contains(std::string("'") + key + "'")) << key;
  }
  // Bad rows cost only themselves; the file as a whole does not count as unusable.
  EXPECT_EQ(log.Count(LogSeverity::Error), 0);
}

TEST_F(PreferenceStoreFile, AnUnusableFileIsMovedAsideWithOneErrorAndReplaced) {
  struct Case {
    std::string name;
    // Leaves an unusable file at the given path, creating it from nothing.
    std::function<void(const std::filesystem::path&)> damage;
  };
  const std::vector<Case> cases = {
      {"garbage bytes",
       [](const std::filesystem::path& p) {
         std::string garbage;
         // Yields 0, 131, 11 and so on, a fixed pattern that does not begin with the SQLite
         // header.
         for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 131) % 251);
         prefs_test::WriteBytes(p, garbage);
         // A journal of the old file must go with it, or SQLite would replay it into the new one.
         prefs_test::WriteBytes(p.string() + "-wal", garbage.substr(0, 1000));
       }},
      {"damaged pages",
       [](const std::filesystem::path& p) {
         {
           auto store = PreferenceStore::OpenFile(p);
           // 300 values of 100 bytes make about 30000 bytes, well over the three pages of 4096
           // needed below. Leaving the block closes the store, so the main file is complete before
           // it is read.
           for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
         }
         std::string bytes = prefs_test::ReadBytes(p);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites the second and third page but keeps the first, so the header still looks
         // like a valid database.
         for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xAB);
         prefs_test::WriteBytes(p, bytes);
       }},
      {"another program's table",
       [](const std::filesystem::path& p) { prefs_test::RawQuery(p, "CREATE TABLE prefs(x)"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh directory per case keeps the expected aside name at corrupt-1.
    TempDir scratch;
    const std::filesystem::path file = scratch / "prefs.db";
    c.damage(file);
    // A failed ASSERT inside a damage function returns only from that function, so the test has to
    // stop here itself.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::string original = prefs_test::ReadBytes(file);
    const bool hadJournal = std::filesystem::exists(file.string() + "-wal");
    const std::string journal = hadJournal ? prefs_test::ReadBytes(file.string() + "-wal") : "";

    testing_support::LogCapture log;
    auto store = PreferenceStore::OpenFile(file);
    // Fatal on failure, because the next line takes the front of the list.
    ASSERT_EQ(log.Count(LogSeverity::Error), 1);
    const std::string& line = log.lines.front().text;
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    EXPECT_NE(line.find("prefs.db.corrupt-1"), std::string::npos) << line;
    // Compared inside EXPECT_TRUE so that a mismatch does not print kilobytes of binary data.
    EXPECT_TRUE(prefs_test::ReadBytes(scratch / "prefs.db.corrupt-1") == original) << "the aside file was altered";
    EXPECT_EQ(std::filesystem::exists(scratch / "prefs.db.corrupt-1-wal"), hadJournal);
    if (hadJournal) {
      EXPECT_TRUE(prefs_test::ReadBytes(scratch / "prefs.db.corrupt-1-wal") == journal);
    }

    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("LevelCount", 4);
    store.reset();
    EXPECT_EQ(PreferenceStore::OpenFile(file)->GetInt("LevelCount"), 4);
    // Still one error: the second opening found the replacement in good order.
    EXPECT_EQ(log.Count(LogSeverity::Error), 1);
  }
}

TEST_F(PreferenceStoreFile, ASecondCorruptFileTakesTheNextFreeName) {
  std::filesystem::create_directories(path.parent_path());
  prefs_test::WriteBytes(path, std::string(4096, 'A'));
  // The returned store is dropped at once; the call is made for its effect, which moves the 'A'
  // file to corrupt-1 and puts a new store at path.
  PreferenceStore::OpenFile(path);
  prefs_test::WriteBytes(path, std::string(4096, 'B'));
  testing_support::LogCapture log;
  auto store = PreferenceStore::OpenFile(path);
  EXPECT_TRUE(log.Contains("corrupt-2"));
  EXPECT_TRUE(prefs_test::ReadBytes(path.string() + ".corrupt-1") == std::string(4096, 'A'));
  EXPECT_TRUE(prefs_test::ReadBytes(path.string() + ".corrupt-2") == std::string(4096, 'B'));
}

TEST(PreferenceStore, AStoreThatCannotBeCreatedFallsBackToMemoryWithOneError) {
  TempDir dir;
  // A regular file where the parent directory should be.
  prefs_test::WriteBytes(dir / "blocker", "x");
  testing_support::LogCapture log;
  // The parent of this path is a regular file, so neither the folder nor the database can be made.
  auto store = PreferenceStore::OpenFile(dir / "blocker/prefs.db");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(log.Count(LogSeverity::Error), 1);
  EXPECT_TRUE(log.Contains("keeping preferences in memory"));
  store->SetInt("LevelCount", 2);
  store->Commit();
  EXPECT_EQ(store->GetInt("LevelCount"), 2);
  EXPECT_EQ(prefs_test::ReadBytes(dir / "blocker"), "x");
}

TEST(PreferenceStore, InMemoryStoreKeepsValuesAcrossCommitsAndWarnsOncePerMismatchedKey) {
  auto store = PreferenceStore::InMemory();
  store->SetFloat("hexa_farthest_distance", 12.5f);
  testing_support::LogCapture log;
  // The stored float is not rounded to 12; the default 4 comes back in all three frames, with a
  // single warning.
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(store->GetInt("hexa_farthest_distance", 4), 4);
  EXPECT_EQ(log.Count(LogSeverity::Warning), 1);
  store->Commit();
  store->Save();
  EXPECT_EQ(store->GetFloat("hexa_farthest_distance"), 12.5f);
  EXPECT_TRUE(store->Path().empty());
}
