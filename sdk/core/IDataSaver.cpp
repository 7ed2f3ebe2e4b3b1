/*
 * Forwards each call to the engine's static PlayerPrefs, so the objects hold no values of their
 * own and all instances work on the same data. A setter writes the value first and then calls
 * PlayerPrefs::Save only when saveImmediately is set. The delete calls and the migration version
 * have no such flag, so a caller that wants them saved at once calls Save afterwards.
 */
#include "sdk/core/IDataSaver.h"

#include "engine/prefs/PlayerPrefs.h"

namespace brisvane {

using engine::PlayerPrefs;

int PreferencesDataSaver::GetInt(std::string_view key, int defaultValue) const { return PlayerPrefs::GetInt(key, defaultValue); }
float PreferencesDataSaver::GetFloat(std::string_view key, float defaultValue) const {
  return PlayerPrefs::GetFloat(key, defaultValue);
}
std::string PreferencesDataSaver::GetString(std::string_view key, std::string_view defaultValue) const {
  return PlayerPrefs::GetString(key, defaultValue);
}
void PreferencesDataSaver::SetInt(std::string_view key, int value, bool saveImmediately) {
  PlayerPrefs::SetInt(key, value);
  if (saveImmediately) PlayerPrefs::Save();
}
void PreferencesDataSaver::SetFloat(std::string_view key, float value, bool saveImmediately) {
  PlayerPrefs::SetFloat(key, value);
  if (saveImmediately) PlayerPrefs::Save();
}
void PreferencesDataSaver::SetString(std::string_view key, std::string_view value, bool saveImmediately) {
  PlayerPrefs::SetString(key, value);
  if (saveImmediately) PlayerPrefs::Save();
}
bool PreferencesDataSaver::HasKey(std::string_view key) const { return PlayerPrefs::HasKey(key); }
void PreferencesDataSaver::DeleteKey(std::string_view key) { PlayerPrefs::DeleteKey(key); }
// The migration version goes too, since it is kept in the same store.
void PreferencesDataSaver::DeleteAll() { PlayerPrefs::DeleteAll(); }
void PreferencesDataSaver::Save() { PlayerPrefs::Save(); }

// 0 means that no migration has been recorded.
int DefaultDataServiceMigrator::LastMigrationVersion() const { return PlayerPrefs::GetInt(LastMigrationKey, 0); }
void DefaultDataServiceMigrator::SetLastMigrationVersion(int version) { PlayerPrefs::SetInt(LastMigrationKey, version); }

}  // namespace brisvane
