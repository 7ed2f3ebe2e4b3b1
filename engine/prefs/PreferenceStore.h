#pragma once
// The key-value preference store: ints, floats and strings by key, on SQLite.
//
// Durability: writes are kept in memory until Commit(), which writes everything the frame changed
// in one transaction. The frame loop calls Commit() once at the end of every frame, so a crash
// loses at most the frame in progress, and the file always holds whole frames. Save() commits and
// also checkpoints the journal into the main file.
//
// Reads come from an in-memory copy of the table and never touch SQLite.
// Thread: main thread only. Not thread-safe; the SDK's worker threads post to the main thread.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Stored in the table's type column; values are fixed so existing files stay readable.
enum class PrefType { Int = 0, Float = 1, String = 2 };

class PreferenceStore {
 public:
  // Opens (or creates) the store at `path`, creating parent directories. A file that cannot be
  // opened or fails SQLite's integrity check is reported with one Log::Error line, renamed to
  // "<name>.corrupt-<n>" (never deleted) and replaced by a fresh store. Never returns null: when
  // not even a fresh file can be made, the store lives in memory for the session (also logged).
  static std::unique_ptr<PreferenceStore> OpenFile(const std::filesystem::path& path);
  // A store that lives in memory only (tests, and the fallback of PlayerPrefs).
  static std::unique_ptr<PreferenceStore> InMemory();

  // Commits what is still pending.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Getters return `defaultValue` when the key is missing or holds another type.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  // A setter replaces the value and its type.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes what changed since the last commit in one transaction. Cheap when nothing changed.
  // A failed commit is logged and its changes stay pending for the next one.
  void Commit();
  // Commit() plus a checkpoint of the journal into the database file.
  void Save();

  // Every stored key with its value as text, sorted by key (for tools that show the store).
  std::vector<std::pair<std::string, std::string>> Entries() const;

  // The file this store was opened on; empty for an in-memory store.
  const std::filesystem::path& Path() const { return path_; }

 private:
  using Value = std::variant<int, float, std::string>;

  PreferenceStore(sqlite3* db, std::filesystem::path path);
  static sqlite3* OpenDatabase(const std::string& location, int flags, std::string& error);
  static sqlite3* OpenHealthyFile(const std::filesystem::path& path, std::string& error);
  bool Prepare(std::string& error);
  bool LoadAll(std::string& error);
  bool UseJournal(std::string& error);

  template <class T>
  T Get(std::string_view key, T defaultValue, PrefType wanted) const;
  void Set(std::string_view key, Value value);
  bool WritePending();
  bool Exec(const char* sql);

  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using KeySet = std::unordered_set<std::string, StringHash, std::equal_to<>>;

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;

  std::unordered_map<std::string, Value, StringHash, std::equal_to<>> values_;
  // Keys changed since the last commit (set or deleted: the cache says which).
  KeySet dirty_;
  bool pendingDeleteAll_ = false;
  bool commitFailing_ = false;
  // Keys already reported for a type mismatch, so a per-frame read logs once.
  mutable KeySet mismatchReported_;
};

}  // namespace engine
