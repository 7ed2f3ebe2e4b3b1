#pragma once
// A remote data class: an object whose fields are filled from the remote values by key and
// refreshed on every status change. Each class describes its fields in a table (Fields()); a field
// has a key (its name, or an override) and one of the supported types.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sdk/remoteconfig/EnumInfo.h"

namespace brisvane {

enum class RemoteFieldType { Text, Int32, Int64, Bool, Float, Double, Enumeration };

// An enumeration's value travels as its 64-bit number.
using RemoteFieldValue = std::variant<std::string, int32_t, int64_t, bool, float, double>;

struct RemoteField {
  std::string Name;
  std::string Key;
  RemoteFieldType Type = RemoteFieldType::Text;
  const EnumInfo* Enum = nullptr;  // Enumeration fields
  std::function<void(const RemoteFieldValue&)> Assign;

  // `target` must outlive the field (it is a member of the data object that owns the table).
  static RemoteField Of(std::string name, std::string& target, std::optional<std::string> keyOverride = std::nullopt);
  static RemoteField Of(std::string name, int32_t& target, std::optional<std::string> keyOverride = std::nullopt);
  static RemoteField Of(std::string name, int64_t& target, std::optional<std::string> keyOverride = std::nullopt);
  static RemoteField Of(std::string name, bool& target, std::optional<std::string> keyOverride = std::nullopt);
  static RemoteField Of(std::string name, float& target, std::optional<std::string> keyOverride = std::nullopt);
  static RemoteField Of(std::string name, double& target, std::optional<std::string> keyOverride = std::nullopt);
  template <class E>
  static RemoteField OfEnum(std::string name, E& target, std::optional<std::string> keyOverride = std::nullopt) {
    RemoteField field;
    field.Key = keyOverride.value_or(name);
    field.Name = std::move(name);
    field.Type = RemoteFieldType::Enumeration;
    field.Enum = &RemoteEnum<E>::Info();
    field.Assign = [&target](const RemoteFieldValue& v) { target = static_cast<E>(std::get<int64_t>(v)); };
    return field;
  }
};

class IRemoteConfigData {
 public:
  virtual ~IRemoteConfigData() = default;
  // A permanent class is filled only by the first cache update; every other by each update.
  virtual bool IsPermanent() const { return true; }
  virtual std::vector<RemoteField> Fields() { return {}; }
  virtual std::string ClassName() const = 0;
  // Raises the class's Updated event with the instance.
  virtual void UpdateNotify() = 0;
  virtual IRemoteConfigData* GetInstance() { return this; }
};

}  // namespace brisvane
