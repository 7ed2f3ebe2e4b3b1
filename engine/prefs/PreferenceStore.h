#pragma once
// The key-value preference store: ints, floats and strings by key, on SQLite.
//
// Durability: writes are kept in memory until Commit(), which writes everything the frame changed
// in one transaction. The frame loop calls Commit() once at the end of every frame, so a crash
// loses at most the frame in progress, and the file always holds whole frames. Save() commits and
// also checkpoints the journal into the main file.
//
// A change that cannot be written (disk full, file locked by another program, read-only file or
// folder) stays pending, never silently dropped: UnsavedCount() says how many are left, and Save()
// reports them, so that a run that could not save what it changed can say so and fail.
//
// Reads come from an in-memory copy of the table and never touch SQLite.
// Thread: main thread only. Not thread-safe; the SDK's worker threads post to the main thread.
#include <chrono>
#include <filesystem>
#include <functional>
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
  // What the store can do with its file this session.
  enum class Access {
    ReadWrite,  // changes reach the file at each commit
    ReadOnly,   // values were read from the file; changes stay in memory and are counted as unsaved
    Memory,     // nothing was read from a file (InMemory(), or a file that could not be read at all)
  };

  struct OpenOptions {
    // How long a file locked by another program is waited for, in all, when opening and at each
    // Save() (SQLite's own lock waits and the store's retries share this one bound). A per-frame
    // Commit() never waits: it retries at the next frame.
    std::chrono::milliseconds busyTimeout{2000};
    // Waits once while the file is locked (`attempt` counts from 0 through one whole open or
    // Save); returning false gives up. Empty: sleeps in short steps until busyTimeout has passed.
    std::function<bool(int attempt)> waitWhileBusy;
  };

  // Opens (or creates) the store at `path`, creating parent directories. Never returns null.
  // - A file that is really damaged (not a database, failing SQLite's integrity check, or holding
  //   another layout) is reported with one Log::Error line, renamed to "<name>.corrupt-<n>" (never
  //   deleted) and replaced by a fresh store.
  // - Any other failure leaves the file alone, with one Log::Error line: a file that can still be
  //   read (locked for writing, read-only file or folder, full disk) is used ReadOnly; one that
  //   cannot be read (locked by another program after waiting) gives a Memory store for the session.
  static std::unique_ptr<PreferenceStore> OpenFile(const std::filesystem::path& path, const OpenOptions& options);
  static std::unique_ptr<PreferenceStore> OpenFile(const std::filesystem::path& path);
  // For tools that only show the store: reads the file as it is and never creates, repairs, moves
  // or writes anything. Null, with `error` set, when the file is missing or cannot be read.
  static std::unique_ptr<PreferenceStore> OpenReadOnly(const std::filesystem::path& path, std::string& error,
                                                       const OpenOptions& options);
  static std::unique_ptr<PreferenceStore> OpenReadOnly(const std::filesystem::path& path, std::string& error);
  // A store that lives in memory only and is not meant to be saved (tests, and the fallback of
  // PlayerPrefs): its changes never count as unsaved.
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
  // A failed commit is logged once per failing stretch and its changes stay pending for the next.
  void Commit();
  // Commit() (waiting for a locked file) plus a checkpoint of the journal into the database file.
  // Returns false, after one Log::Error line with the count, when changes are left unsaved.
  bool Save();

  // Changes of this session that are not in the file: keys set or deleted (a DeleteAll counts as
  // one). Always 0 for an InMemory() store.
  int UnsavedCount() const;
  Access GetAccess() const { return access_; }

  // Every stored key with its value as text, sorted by key (for tools that show the store).
  std::vector<std::pair<std::string, std::string>> Entries() const;

  // The file this store is for (also when it could not be used); empty for InMemory().
  const std::filesystem::path& Path() const { return path_; }

 private:
  using Value = std::variant<int, float, std::string>;
  struct Failure;

  PreferenceStore(std::filesystem::path path, OpenOptions options);
  bool Connect(const std::string& location, int flags, Failure& failure);
  void Disconnect();
  bool ReadTable(Failure& failure);
  bool MakeWritable(Failure& failure);
  bool Prepare(std::string& error);
  bool LoadAll(Failure& failure);
  bool OpenForReading(Failure& failure);
  static int OnBusy(void* self, int sqliteAttempt);
  // Starts one bounded wait (an open or a Save): the lock waits that follow share busyTimeout.
  void BeginWait(const char* what);
  void EndWait();
  struct WaitScope;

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
  OpenOptions options_;
  Access access_ = Access::Memory;
  bool meantToSave_ = false;  // a file store, even one that cannot write: its changes count
  bool waitWhenBusy_ = true;  // false during per-frame commits
  bool hasTable_ = false;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;

  std::unordered_map<std::string, Value, StringHash, std::equal_to<>> values_;
  // Keys changed since the last commit (set or deleted: the cache says which).
  KeySet dirty_;
  bool pendingDeleteAll_ = false;
  bool commitFailing_ = false;
  bool lastWriteBusy_ = false;
  // The current bounded wait: waits taken so far, when it began, and whether it was reported.
  int busyAttempt_ = 0;
  std::chrono::steady_clock::time_point waitBegan_{};
  const char* waitingFor_ = nullptr;
  bool waitReported_ = false;
  std::string whyUnsaved_;    // what kept the last changes from the file
  int reportedUnsaved_ = -1;  // the unsaved count last reported, so exit does not say it twice
  // Keys already reported for a type mismatch, so a per-frame read logs once.
  mutable KeySet mismatchReported_;
};

}  // namespace engine
