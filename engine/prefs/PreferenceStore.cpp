#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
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

// Runs one statement and returns its first column of its first row ("" when none).
bool QueryText(sqlite3* db, const char* sql, std::string& result, std::string& error) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return false;
  }
  int rc = sqlite3_step(stmt);
  result.clear();
  if (rc == SQLITE_ROW) {
    if (const unsigned char* text = sqlite3_column_text(stmt, 0)) result = reinterpret_cast<const char*>(text);
  } else if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return false;
  }
  sqlite3_finalize(stmt);
  return true;
}

}  // namespace

PreferenceStore::PreferenceStore(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}

PreferenceStore::~PreferenceStore() {
  PlayerPrefs::Released(this);
  Commit();
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  sqlite3_finalize(deleteAll_);
  if (db_) sqlite3_close_v2(db_);
}

sqlite3* PreferenceStore::OpenDatabase(const std::string& location, int flags, std::string& error) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(location.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  return db;
}

// Opens the file and checks it; null (with `error`) when it cannot be used as a store.
sqlite3* PreferenceStore::OpenHealthyFile(const std::filesystem::path& path, std::string& error) {
  sqlite3* db = OpenDatabase(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
  if (!db) return nullptr;
  std::string result;
  // The integrity check is the first read, so a file that is not a database fails here too.
  if (!QueryText(db, "PRAGMA integrity_check", result, error)) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  if (result != "ok") {
    error = "integrity check failed: " + result;
    sqlite3_close_v2(db);
    return nullptr;
  }
  return db;
}

// Run once the file is known to be ours: a file about to be moved aside keeps its bytes.
bool PreferenceStore::UseJournal(std::string& error) {
  std::string result;
  // WAL: a commit appends to the journal, so a crash mid-write leaves the last whole frame.
  // synchronous=NORMAL keeps every commit across a process crash without an fsync per frame.
  return QueryText(db_, "PRAGMA journal_mode=WAL", result, error) &&
         QueryText(db_, "PRAGMA synchronous=NORMAL", result, error);
}

bool PreferenceStore::Prepare(std::string& error) {
  if (sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID", nullptr,
                   nullptr, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1,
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

bool PreferenceStore::LoadAll(std::string& error) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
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
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

  auto tryOpen = [&path](std::string& error) -> std::unique_ptr<PreferenceStore> {
    sqlite3* db = OpenHealthyFile(path, error);
    if (!db) return nullptr;
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, path));
    if (!store->Prepare(error) || !store->LoadAll(error) || !store->UseJournal(error)) return nullptr;
    return store;
  };

  // SQLite deletes a journal it cannot use when the connection closes; a hard link keeps its bytes
  // until we know whether the file goes aside (best effort: no link, no copy).
  std::filesystem::path journal = path, keptJournal = path;
  journal += "-wal";
  keptJournal += "-wal.checking";
  std::filesystem::remove(keptJournal, ec);
  const bool kept = Exists(journal) && (std::filesystem::create_hard_link(journal, keptJournal, ec), !ec);

  std::string error;
  if (auto store = tryOpen(error)) {
    if (kept) std::filesystem::remove(keptJournal, ec);
    return store;
  }
  if (kept && !Exists(journal)) std::filesystem::rename(keptJournal, journal, ec);
  if (kept) std::filesystem::remove(keptJournal, ec);

  if (!Exists(path)) {
    Log::Error("PreferenceStore: cannot create the store " + Quoted(path) + " (" + error +
               "); keeping preferences in memory for this session");
    return InMemory();
  }
  std::string moveError;
  std::filesystem::path aside = MoveAside(path, moveError);
  if (aside.empty()) {
    Log::Error("PreferenceStore: the store " + Quoted(path) + " is unusable (" + error +
               ") and could not be moved aside (" + moveError + "); keeping preferences in memory for this session");
    return InMemory();
  }
  Log::Error("PreferenceStore: the store " + Quoted(path) + " is unusable (" + error + "); moved it to " +
             Quoted(aside) + " and started a fresh one");
  std::string freshError;
  if (auto store = tryOpen(freshError)) return store;
  Log::Error("PreferenceStore: cannot create a fresh store " + Quoted(path) + " (" + freshError +
             "); keeping preferences in memory for this session");
  return InMemory();
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
  std::string error;
  sqlite3* db = OpenDatabase(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, error);
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, {}));
  // Without SQLite the cache alone still serves the session.
  if (db && !store->Prepare(error)) {
    Log::Warning("PreferenceStore: in-memory store without SQLite (" + error + ")");
    sqlite3_finalize(std::exchange(store->upsert_, nullptr));
    sqlite3_finalize(std::exchange(store->delete_, nullptr));
    sqlite3_finalize(std::exchange(store->deleteAll_, nullptr));
    sqlite3_close_v2(std::exchange(store->db_, nullptr));
  }
  return store;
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
  if (!Exec("BEGIN")) return false;
  auto step = [](sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
  };
  bool ok = !pendingDeleteAll_ || step(deleteAll_);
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
  std::string error = sqlite3_errmsg(db_);
  Exec("ROLLBACK");
  // Reported once per failing stretch, not once per frame.
  if (!std::exchange(commitFailing_, true)) Log::Error("PreferenceStore: could not write " + std::to_string(dirty_.size()) + " changed values to " +
             (path_.empty() ? std::string("memory") : Quoted(path_)) + " (" + error + "); retrying at the next commit");
  return false;
}

void PreferenceStore::Commit() {
  if (dirty_.empty() && !pendingDeleteAll_) return;
  if (db_ && !WritePending()) return;
  dirty_.clear();
  pendingDeleteAll_ = false;
}

void PreferenceStore::Save() {
  Commit();
  if (db_ && !path_.empty()) {
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
      Log::Warning("PreferenceStore: checkpoint of " + Quoted(path_) + " failed (" + sqlite3_errmsg(db_) + ")");
    }
  }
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
