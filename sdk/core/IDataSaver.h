/*
 * Declares two small contracts, one for typed values by key and one for a migration version
 * number, each with an implementation over the same preference store. Callers can hold either
 * interface and leave the choice of storage to whoever creates the object. Writes are saved at
 * once only on request, so several can be grouped and followed by a single Save.
 */
#pragma once
// The kernel's data store over the preference store. No module of this system uses it yet.
#include <string>
#include <string_view>

namespace brisvane {

class IDataSaver {
 public:
  virtual ~IDataSaver() = default;
  virtual int GetInt(std::string_view key, int defaultValue) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
  // Default arguments come from the static type of the caller's pointer, not from the override
  // that runs, so the defaults here and in PreferencesDataSaver must stay equal.
  virtual void SetInt(std::string_view key, int value, bool saveImmediately = false) = 0;
  virtual void SetFloat(std::string_view key, float value, bool saveImmediately = false) = 0;
  virtual void SetString(std::string_view key, std::string_view value, bool saveImmediately = false) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  virtual void Save() = 0;
};

class PreferencesDataSaver final : public IDataSaver {
 public:
  int GetInt(std::string_view key, int defaultValue) const override;
  float GetFloat(std::string_view key, float defaultValue) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  void SetInt(std::string_view key, int value, bool saveImmediately = false) override;
  void SetFloat(std::string_view key, float value, bool saveImmediately = false) override;
  void SetString(std::string_view key, std::string_view value, bool saveImmediately = false) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override;
};

// Remembers the last data migration under "LastDataMigrationVersion".
class IDataServiceMigration {
 public:
  // Changing this text would orphan the stored number, and LastMigrationVersion would then read 0
  // as on a first run. The key shares its namespace with those given to PreferencesDataSaver, so
  // data must not use it.
  static constexpr const char* LastMigrationKey = "LastDataMigrationVersion";
  virtual ~IDataServiceMigration() = default;
  virtual int LastMigrationVersion() const = 0;
  virtual void SetLastMigrationVersion(int version) = 0;
};

class DefaultDataServiceMigrator final : public IDataServiceMigration {
 public:
  int LastMigrationVersion() const override;
  void SetLastMigrationVersion(int version) override;
};

}  // namespace brisvane
