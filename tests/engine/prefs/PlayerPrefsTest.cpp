/*
 * Checks where the static PlayerPrefs calls end up and which profile directory is chosen. Calls go
 * to the current engine's store, or to one handed to Use until that store is destroyed. The
 * fixture supplies the running engine, so the tests that need none are plain TESTs. The directory
 * test steers the lookup through environment variables, which a scope guard puts back.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "TestFiles.h"
#include "engine/prefs/ProfileDirectory.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using engine::PlayerPrefs;
using engine::PreferenceStore;

// The facade reaches the running engine's store; each engine starts on a fresh in-memory one.
class PlayerPrefsTest : public testing_support::EngineFixture {};

TEST_F(PlayerPrefsTest, EachEngineStartsOnAFreshInMemoryStore) {
  PlayerPrefs::SetInt("LevelCount", 3);
  PlayerPrefs::SetString("BrisvaneGDPR", "1");
  EXPECT_EQ(PlayerPrefs::GetInt("LevelCount", 0), 3);
  EXPECT_EQ(PlayerPrefs::GetString("BrisvaneGDPR"), "1");
  // Committed before the second engine starts, so the key missing there shows a separate store and
  // not merely an unsaved value.
  PlayerPrefs::Commit();
  {
    engine::Engine next;
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelCount"));
  }
  EXPECT_EQ(PlayerPrefs::GetInt("LevelCount", 0), 3) << "the outer engine's store is back";
}

TEST_F(PlayerPrefsTest, ForwardsToTheStoreInUseAndForgetsItWhenItIsDestroyed) {
  prefs_test::TempDir dir;
  PlayerPrefs::SetInt("own", 1);
  auto store = PreferenceStore::OpenFile(dir / "prefs.db");
  // The test keeps ownership; the facade only refers to the store.
  PlayerPrefs::Use(store.get());
  EXPECT_EQ(&PlayerPrefs::Store(), store.get());
  PlayerPrefs::SetFloat("FireRateStep", 1.5f);
  PlayerPrefs::SetInt("pet_level", 2);
  PlayerPrefs::DeleteKey("pet_level");
  PlayerPrefs::Commit();
  // Reads the database file and not the store object, so it sees what Commit wrote.
  EXPECT_EQ(prefs_test::RawQuery(dir / "prefs.db", "SELECT value FROM prefs WHERE key = 'FireRateStep'"), "1.5");
  EXPECT_FALSE(store->HasKey("pet_level"));

  store.reset();  // a store destroyed while in use must not be reached through the facade
  // This key went only to the destroyed store, while "own" was set before Use and so lives in the
  // engine's store.
  EXPECT_FALSE(PlayerPrefs::HasKey("FireRateStep"));
  EXPECT_EQ(PlayerPrefs::GetInt("own"), 1) << "back on the engine's own store";
  PlayerPrefs::SetInt("isSoundEnabled", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("isSoundEnabled"), 1);
}

TEST(PlayerPrefsDeathTest, ThereIsNoStoreWithoutAnEngine) {
  EXPECT_DEATH(PlayerPrefs::GetInt("LevelCount"), "PlayerPrefs: no engine is running");
}

namespace {

// Sets or clears an environment variable for the test's lifetime.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied, because the pointer from getenv may become invalid once the
    // variable is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    // An empty optional means the variable was not set before, which differs from being set to an
    // empty value.
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; the callers pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(ProfileDirectory, PicksOverrideThenXdgThenHomeAndCreatesIt) {
  prefs_test::TempDir dir;
  const std::string xdg = (dir / "xdg").string();
  const std::string home = (dir / "home").string();
  struct Case {
    const char* name;
    std::optional<std::filesystem::path> override;
    const char* xdgValue;
    std::filesystem::path expected;
  };
  const std::vector<Case> cases = {
      {"override wins", dir / "custom/profile", xdg.c_str(), dir / "custom/profile"},
      {"XDG data home", std::nullopt, xdg.c_str(), dir / "xdg/quiver"},
      {"relative XDG is ignored", std::nullopt, "relative/dir", dir / "home/.local/share/quiver"},
      {"home fallback", std::nullopt, nullptr, dir / "home/.local/share/quiver"},
  };
  ScopedEnv homeEnv("HOME", home.c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Created inside the loop so that each row's value is undone before the next row; HOME stays
    // the same for all of them.
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue);
    EXPECT_EQ(engine::ProfileDirectory::Resolve(c.override), c.expected);
    // Resolve has to run first, since it creates the directory. The last two rows share a path, so
    // the final one also covers a directory that already exists.
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
  }
}
