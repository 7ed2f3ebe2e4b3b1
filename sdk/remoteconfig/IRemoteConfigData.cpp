/*
 * Builds the entries of a data class's field table, pairing a key with a setter for one member.
 * Each Of overload picks the type tag for its target and leaves the rest to Make, so the tag and
 * the variant alternative the setter expects stay in step.
 */
#include "sdk/remoteconfig/IRemoteConfigData.h"

namespace brisvane {
namespace {
template <class T>
RemoteField Make(std::string name, T& target, std::optional<std::string> keyOverride, RemoteFieldType type) {
  RemoteField field;
  // The key is copied from name before the move below; in the other order a field without an
  // override would take a moved-from key.
  field.Key = keyOverride.value_or(name);
  field.Name = std::move(name);
  field.Type = type;
  // std::get does not convert: an int32_t value handed to an int64_t field throws
  // std::bad_variant_access and leaves the target unchanged.
  field.Assign = [&target](const RemoteFieldValue& v) { target = std::get<T>(v); };
  return field;
}
}  // namespace

RemoteField RemoteField::Of(std::string name, std::string& target, std::optional<std::string> keyOverride) {
  return Make(std::move(name), target, std::move(keyOverride), RemoteFieldType::Text);
}
RemoteField RemoteField::Of(std::string name, int32_t& target, std::optional<std::string> keyOverride) {
  return Make(std::move(name), target, std::move(keyOverride), RemoteFieldType::Int32);
}
RemoteField RemoteField::Of(std::string name, int64_t& target, std::optional<std::string> keyOverride) {
  return Make(std::move(name), target, std::move(keyOverride), RemoteFieldType::Int64);
}
RemoteField RemoteField::Of(std::string name, bool& target, std::optional<std::string> keyOverride) {
  return Make(std::move(name), target, std::move(keyOverride), RemoteFieldType::Bool);
}
RemoteField RemoteField::Of(std::string name, float& target, std::optional<std::string> keyOverride) {
  return Make(std::move(name), target, std::move(keyOverride), RemoteFieldType::Float);
}
RemoteField RemoteField::Of(std::string name, double& target, std::optional<std::string> keyOverride) {
  return Make(std::move(name), target, std::move(keyOverride), RemoteFieldType::Double);
}

}  // namespace brisvane
