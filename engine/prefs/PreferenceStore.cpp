#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {
namespace {

const char* TypeName(size_t variantIndex) {
  switch (variantIndex) {
    case 0: return "an int";
    case 1: return "a float";
    default: return "a string";
  }
}

std::string Quoted(const std::filesystem::path& path) {
  std::string text = "'";
  text.append(path.string()).append("'");
  return text;
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Renames the store and its journal files to the first free "<name>.corrupt-<n>". Returns the new
// name of the store, or an empty path (with `error` set) when the rename failed.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error) {
  std::filesystem::path aside;
  for (int n = 1;; ++n) {
    aside = path;
    aside += ".corrupt-" + std::to_string(n);
    if (!Exists(aside)) break;
  }
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  // The journal belongs to the old file: left in place, SQLite would replay it into the fresh one.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path from = path;
    from += suffix;
    if (!Exists(from)) continue;
    std::filesystem::path to = aside;
    to += suffix;
    std::filesystem::rename(from, to, ec);
    if (ec) {
      error = ec.message();
      return {};
    }
  }
  return aside;
}

// Runs one statement and returns its first column of its first row ("" when none). On failure
// `code` is SQLite's extended result code.
bool QueryText(sqlite3* db, const char* sql, std::string& result, std::string& error, int& code) {
  sqlite3_stmt* stmt = nullptr;
  if ((code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr)) != SQLITE_OK) {
    code = sqlite3_extended_errcode(db);
    error = sqlite3_errmsg(db);
    return false;
  }
  int rc = sqlite3_step(stmt);
  result.clear();
  if (rc == SQLITE_ROW) {
    if (const unsigned char* text = sqlite3_column_text(stmt, 0)) result = reinterpret_cast<const char*>(text);
  } else if (rc != SQLITE_DONE) {
    code = sqlite3_extended_errcode(db);
    error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return false;
  }
  sqlite3_finalize(stmt);
  code = SQLITE_OK;
  return true;
}

// "file:" URI of a path, for opening a file SQLite must take as unchanging.
std::string FileUri(const std::filesystem::path& path) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : std::filesystem::absolute(path).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri.append("%").append(1, hex[c >> 4]).append(1, hex[c & 15]);
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

// Why the file could not be used, and whether that means it is damaged. Only a damaged file may
// be moved aside: a lock, a full disk or a read-only folder passes, and the file must outlive it.
struct PreferenceStore::Failure {
  enum class Kind { None, Damaged, Busy, CannotWrite, Full, Unavailable };
  Kind kind = Kind::None;
  std::string message;

  static Failure From(int code, std::string message) {
    Failure failure;
    failure.message = std::move(message);
    switch (code & 0xff) {
      case SQLITE_CORRUPT:
      case SQLITE_NOTADB: failure.kind = Kind::Damaged; break;
      case SQLITE_BUSY:
      case SQLITE_LOCKED: failure.kind = Kind::Busy; break;
      case SQLITE_READONLY:
      case SQLITE_CANTOPEN:
      case SQLITE_PERM:
      case SQLITE_AUTH: failure.kind = Kind::CannotWrite; break;
      case SQLITE_FULL: failure.kind = Kind::Full; break;
      default: failure.kind = Kind::Unavailable; break;
    }
    return failure;
  }
  static Failure Damage(std::string message) {
    Failure failure;
    failure.kind = Kind::Damaged;
    failure.message = std::move(message);
    return failure;
  }
  // "it is locked by another program (database is locked)"
  std::string Describe() const {
    const char* what = "it cannot be used";
    switch (kind) {
      case Kind::Damaged: what = "it is damaged"; break;
      case Kind::Busy: what = "it is locked by another program"; break;
      case Kind::CannotWrite: what = "it cannot be written"; break;
      case Kind::Full: what = "the disk is full"; break;
      default: break;
    }
    return std::string(what) + " (" + message + ")";
  }
};

PreferenceStore::PreferenceStore(std::filesystem::path path, OpenOptions options)
    : path_(std::move(path)), options_(std::move(options)) {}

PreferenceStore::~PreferenceStore() {
  PlayerPrefs::Released(this);
  Commit();
  const int unsaved = UnsavedCount();
  if (unsaved > 0 && unsaved != reportedUnsaved_) {
    Log::Error("PreferenceStore: " + std::to_string(unsaved) + " changed values were not saved to " + Quoted(path_) +
               " (" + whyUnsaved_ + ")");
  }
  Disconnect();
}

void PreferenceStore::Disconnect() {
  sqlite3_finalize(std::exchange(upsert_, nullptr));
  sqlite3_finalize(std::exchange(delete_, nullptr));
  sqlite3_finalize(std::exchange(deleteAll_, nullptr));
  if (db_) sqlite3_close_v2(std::exchange(db_, nullptr));
  values_.clear();
  hasTable_ = false;
}

// SQLite's busy handler and the store's own retries both come here, so one open or one Save waits
// for a locked file at most busyTimeout in all, whatever mix of the two meets the lock.
int PreferenceStore::OnBusy(void* self, int /*sqliteAttempt*/) {
  auto* store = static_cast<PreferenceStore*>(self);
  if (!store->waitWhenBusy_) return 0;
  const int attempt = store->busyAttempt_++;
  if (!store->waitReported_) {
    store->waitReported_ = true;
    Log::Warning("PreferenceStore: " + Quoted(store->path_) + " is locked by another program; waiting up to " +
                 std::to_string(store->options_.busyTimeout.count()) + " ms " +
                 (store->waitingFor_ ? store->waitingFor_ : "to use it"));
  }
  bool wait;
  if (store->options_.waitWhileBusy) {
    wait = store->options_.waitWhileBusy(attempt);
  } else {
    constexpr int kStepMs = 10;
    wait = std::chrono::steady_clock::now() - store->waitBegan_ < store->options_.busyTimeout;
    if (wait) sqlite3_sleep(kStepMs);
  }
  if (!wait) store->waitWhenBusy_ = false;  // the bound is spent: later lock meetings give up at once
  return wait ? 1 : 0;
}

void PreferenceStore::BeginWait(const char* what) {
  busyAttempt_ = 0;
  waitBegan_ = std::chrono::steady_clock::now();
  waitingFor_ = what;
  waitReported_ = false;
  waitWhenBusy_ = true;
}

void PreferenceStore::EndWait() {
  waitingFor_ = nullptr;
  waitWhenBusy_ = true;
}

// Ends the open's bounded wait however the open returns (the store itself outlives it).
struct PreferenceStore::WaitScope {
  explicit WaitScope(PreferenceStore* store) : store_(store) {}
  ~WaitScope() { store_->EndWait(); }
  WaitScope(const WaitScope&) = delete;
  WaitScope& operator=(const WaitScope&) = delete;
  PreferenceStore* store_;
};

// Opens `location` and reads the table into the cache; nothing is written.
bool PreferenceStore::Connect(const std::string& location, int flags, Failure& failure) {
  Disconnect();
  int rc = sqlite3_open_v2(location.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    failure = Failure::From(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    Disconnect();
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_handler(db_, &PreferenceStore::OnBusy, this);
  if (!ReadTable(failure)) {
    Disconnect();
    return false;
  }
  return true;
}

bool PreferenceStore::ReadTable(Failure& failure) {
  std::string result, error;
  int code = SQLITE_OK;
  // The integrity check is the first read, so a file that is not a database fails here too.
  if (!QueryText(db_, "PRAGMA integrity_check", result, error, code)) {
    failure = Failure::From(code, error);
    return false;
  }
  if (result != "ok") {
    failure = Failure::Damage("integrity check failed: " + result);
    return false;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &stmt, nullptr) !=
      SQLITE_OK) {
    failure = Failure::From(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
    return false;
  }
  std::string columns;
  while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(stmt, 0);
    columns.append(columns.empty() ? "" : ",").append(name ? reinterpret_cast<const char*>(name) : "");
  }
  sqlite3_finalize(stmt);
  if (code != SQLITE_DONE) {
    failure = Failure::From(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
    return false;
  }
  hasTable_ = !columns.empty();
  if (hasTable_ && columns != "key,type,value") {
    failure = Failure::Damage("its prefs table has the columns " + columns + ", not key,type,value");
    return false;
  }
  return !hasTable_ || LoadAll(failure);
}

// Run once the file is known to be ours and read: a file about to be moved aside keeps its bytes,
// and a file that cannot be written has been read all the same.
bool PreferenceStore::MakeWritable(Failure& failure) {
  if (sqlite3_db_readonly(db_, "main") == 1) {
    failure = Failure::From(SQLITE_READONLY, "the file is read-only");
    return false;
  }
  std::string result, error;
  int code = SQLITE_OK;
  // WAL: a commit appends to the journal, so a crash mid-write leaves the last whole frame.
  // synchronous=NORMAL keeps every commit across a process crash without an fsync per frame.
  // Set before the table is made, so that a first run writes in WAL from its first commit.
  if (!QueryText(db_, "PRAGMA journal_mode", result, error, code) ||
      (result != "wal" && !QueryText(db_, "PRAGMA journal_mode=WAL", result, error, code)) ||
      !QueryText(db_, "PRAGMA synchronous=NORMAL", result, error, code)) {
    failure = Failure::From(code, error);
    return false;
  }
  // IF NOT EXISTS: a second first run may have made it since it was read.
  if (!hasTable_ && sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID",
                                 nullptr, nullptr, nullptr) != SQLITE_OK) {
    failure = Failure::From(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
    return false;
  }
  hasTable_ = true;
  if (!Prepare(error)) {
    failure = Failure::From(sqlite3_extended_errcode(db_), error);
    return false;
  }
  return true;
}

bool PreferenceStore::Prepare(std::string& error) {
  if (sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1,
                         SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &delete_,
                         nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_, nullptr) !=
          SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

bool PreferenceStore::LoadAll(Failure& failure) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
    failure = Failure::From(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    sqlite3_int64 type = sqlite3_column_int64(stmt, 1);
    int storage = sqlite3_column_type(stmt, 2);
    bool ok = true;
    if (type == static_cast<int>(PrefType::Int) && storage == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
      ok = v >= INT_MIN && v <= INT_MAX;
      if (ok) values_.emplace(std::move(key), static_cast<int>(v));
    } else if (type == static_cast<int>(PrefType::Float) &&
               (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER || storage == SQLITE_NULL)) {
      // SQLite stores a NaN as NULL.
      float v = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                       : static_cast<float>(sqlite3_column_double(stmt, 2));
      values_.emplace(std::move(key), v);
    } else if (type == static_cast<int>(PrefType::String) && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
      const char* text = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
      values_.emplace(std::move(key), std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2))));
    } else {
      ok = false;
    }
    if (!ok) {
      Log::Warning("PreferenceStore: ignoring the unreadable stored value of '" + key + "' in " + Quoted(path_));
    }
  }
  if (rc != SQLITE_DONE) failure = Failure::From(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE;
}

// A file that cannot be opened for writing may still be read: read-only first (a read-only file),
// then as an unchanging file (a read-only folder, where the journal's index cannot be made).
bool PreferenceStore::OpenForReading(Failure& failure) {
  if (Connect(path_.string(), SQLITE_OPEN_READONLY, failure)) return true;
  if (failure.kind == Failure::Kind::Busy || failure.kind == Failure::Kind::Damaged) return false;
  Failure immutable;
  if (Connect(FileUri(path_), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, immutable)) return true;
  return false;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const std::filesystem::path& path, const OpenOptions& options) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(path, options));
  store->meantToSave_ = true;
  const bool existed = Exists(path);
  store->BeginWait("to open it");
  const WaitScope waitScope(store.get());

  // Read-only and memory sessions keep their changes unsaved and say why.
  const auto readOnly = [&store](const Failure& why) {
    store->access_ = Access::ReadOnly;
    store->whyUnsaved_ = why.Describe();
    Log::Error("PreferenceStore: the store " + Quoted(store->path_) + " is read, but nothing will be saved this session: " +
               store->whyUnsaved_);
    return std::move(store);
  };
  const auto inMemory = [&store](const std::string& what, const Failure& why, const char* more = "") {
    store->Disconnect();
    store->access_ = Access::Memory;
    store->whyUnsaved_ = why.Describe();
    Log::Error("PreferenceStore: " + what + " " + Quoted(store->path_) + more + ": " + store->whyUnsaved_ +
               "; keeping preferences in memory for this session, nothing will be saved");
    return std::move(store);
  };
  const auto writable = [&store](Failure& failure) {
    // SQLite answers some lock conflicts at once without waiting (two first runs both switching
    // the journal): those are waited for here, as any other lock.
    for (int attempt = 0; !store->MakeWritable(failure); ++attempt) {
      if (failure.kind != Failure::Kind::Busy || !OnBusy(store.get(), attempt)) return false;
    }
    store->access_ = Access::ReadWrite;
    return true;
  };

  // SQLite deletes a journal it cannot use when the connection closes; a hard link keeps its bytes
  // until we know whether the file goes aside (best effort: no link, no copy).
  std::filesystem::path journal = path, keptJournal = path;
  journal += "-wal";
  keptJournal += "-wal.checking";
  std::filesystem::remove(keptJournal, ec);
  const bool kept = Exists(journal) && (std::filesystem::create_hard_link(journal, keptJournal, ec), !ec);

  Failure failure;
  bool read = false;
  for (int attempt = 0; !(read = store->Connect(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, failure)) &&
                        failure.kind == Failure::Kind::Busy && OnBusy(store.get(), attempt);
       ++attempt) {
  }
  if (kept && !read && !Exists(journal)) std::filesystem::rename(keptJournal, journal, ec);
  if (kept) std::filesystem::remove(keptJournal, ec);

  if (read) {
    Failure writeFailure;
    if (writable(writeFailure)) return store;
    return readOnly(writeFailure);
  }
  if (!existed) return inMemory("cannot create the store", failure);
  if (failure.kind == Failure::Kind::Busy) return inMemory("cannot read the store", failure, " (left as it is)");
  if (failure.kind != Failure::Kind::Damaged) {
    if (store->OpenForReading(failure)) return readOnly(failure);
    return inMemory("cannot read the store", failure, " (left as it is)");
  }

  std::string moveError;
  std::filesystem::path aside = MoveAside(path, moveError);
  if (aside.empty()) {
    return inMemory("could not move aside (" + moveError + ") the unusable store", failure);
  }
  Log::Error("PreferenceStore: the store " + Quoted(path) + " is unusable (" + failure.message + "); moved it to " +
             Quoted(aside) + " and started a fresh one");
  Failure fresh;
  if (store->Connect(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, fresh) && writable(fresh)) return store;
  return inMemory("cannot create a fresh store", fresh);
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenReadOnly(const std::filesystem::path& path, std::string& error,
                                                               const OpenOptions& options) {
  if (!Exists(path)) {
    error = "there is no store " + Quoted(path);
    return nullptr;
  }
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(path, options));
  store->BeginWait("to read it");
  const WaitScope waitScope(store.get());
  Failure failure;
  if (!store->OpenForReading(failure)) {
    error = "cannot read the store " + Quoted(path) + ": " + failure.Describe();
    return nullptr;
  }
  store->access_ = Access::ReadOnly;
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const std::filesystem::path& path) {
  return OpenFile(path, OpenOptions{});
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenReadOnly(const std::filesystem::path& path, std::string& error) {
  return OpenReadOnly(path, error, OpenOptions{});
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore({}, OpenOptions{}));
}

template <class T>
T PreferenceStore::Get(std::string_view key, T defaultValue, PrefType wanted) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  if (mismatchReported_.find(key) == mismatchReported_.end()) {
    mismatchReported_.emplace(key);
    Log::Warning("PreferenceStore: '" + std::string(key) + "' holds " + TypeName(it->second.index()) + ", not " +
                 TypeName(static_cast<size_t>(wanted)) + "; using the default");
  }
  return defaultValue;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  return Get<int>(key, defaultValue, PrefType::Int);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  return Get<float>(key, defaultValue, PrefType::Float);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return Get<std::string>(key, std::string(defaultValue), PrefType::String);
}

void PreferenceStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
  if (auto reported = mismatchReported_.find(key); reported != mismatchReported_.end()) mismatchReported_.erase(reported);
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  mismatchReported_.clear();
  pendingDeleteAll_ = true;
}

bool PreferenceStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool PreferenceStore::WritePending() {
  auto step = [](sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
  };
  bool ok = Exec("BEGIN IMMEDIATE") && (!pendingDeleteAll_ || step(deleteAll_));
  for (auto key = dirty_.begin(); ok && key != dirty_.end(); ++key) {
    auto it = values_.find(*key);
    if (it == values_.end()) {
      sqlite3_bind_text(delete_, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
      ok = step(delete_);
      continue;
    }
    sqlite3_bind_text(upsert_, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(it->second.index()));
    if (const int* i = std::get_if<int>(&it->second)) {
      sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&it->second)) {
      sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
      const std::string& s = std::get<std::string>(it->second);
      sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    ok = step(upsert_);
  }
  if (ok && Exec("COMMIT")) {
    if (std::exchange(commitFailing_, false)) Log::Info("PreferenceStore: writing to " + Quoted(path_) + " again");
    return true;
  }
  const Failure failure = Failure::From(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
  lastWriteBusy_ = failure.kind == Failure::Kind::Busy;
  if (sqlite3_get_autocommit(db_) == 0) Exec("ROLLBACK");
  whyUnsaved_ = failure.Describe();
  // Reported once per failing stretch, not once per frame.
  if (!std::exchange(commitFailing_, true)) {
    Log::Error("PreferenceStore: could not write " + std::to_string(UnsavedCount()) + " changed values to " +
               Quoted(path_) + ": " + whyUnsaved_ + "; they are kept and written at the next commit that succeeds");
  }
  return false;
}

void PreferenceStore::Commit() {
  if (dirty_.empty() && !pendingDeleteAll_) return;
  if (access_ != Access::ReadWrite) {
    // Nowhere to write: a store meant to be saved keeps its changes counted as unsaved.
    if (meantToSave_) return;
  } else {
    waitWhenBusy_ = false;  // a frame never waits for another program: the next frame retries
    const bool written = WritePending();
    waitWhenBusy_ = true;
    if (!written) return;
  }
  dirty_.clear();
  pendingDeleteAll_ = false;
}

bool PreferenceStore::Save() {
  if (access_ == Access::ReadWrite && (!dirty_.empty() || pendingDeleteAll_)) {
    // The last chance for these changes: wait for a locked file as at opening (also where SQLite
    // answers a conflict at once, without its own wait).
    bool written = false;
    BeginWait("to save");
    for (int attempt = 0; !(written = WritePending()) && lastWriteBusy_ && OnBusy(this, attempt); ++attempt) {
    }
    EndWait();
    if (written) {
      dirty_.clear();
      pendingDeleteAll_ = false;
    }
  }
  if (db_ && access_ == Access::ReadWrite) {
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
      Log::Warning("PreferenceStore: checkpoint of " + Quoted(path_) + " failed (" + sqlite3_errmsg(db_) + ")");
    }
  }
  const int unsaved = UnsavedCount();
  if (unsaved == 0) return true;
  if (unsaved != reportedUnsaved_) {
    reportedUnsaved_ = unsaved;
    Log::Error("PreferenceStore: " + std::to_string(unsaved) + " changed values could not be saved to " +
               Quoted(path_) + " (" + whyUnsaved_ + ")");
  }
  return false;
}

int PreferenceStore::UnsavedCount() const {
  if (!meantToSave_) return 0;
  return static_cast<int>(dirty_.size()) + (pendingDeleteAll_ ? 1 : 0);
}

std::vector<std::pair<std::string, std::string>> PreferenceStore::Entries() const {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    std::string text;
    if (const int* i = std::get_if<int>(&value)) {
      text = std::to_string(*i);
    } else if (const float* f = std::get_if<float>(&value)) {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(*f));
      text = buffer;
    } else {
      text = "\"" + std::get<std::string>(value) + "\"";
    }
    out.emplace_back(key, std::move(text));
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine
