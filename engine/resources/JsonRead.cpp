#include "engine/resources/JsonRead.h"

#include "engine/log/Log.h"

namespace engine {
namespace {

thread_local std::string_view currentAsset;

}  // namespace

JsonRead::AssetScope::AssetScope(std::string_view asset) : previous_(currentAsset) { currentAsset = asset; }
JsonRead::AssetScope::~AssetScope() { currentAsset = previous_; }

void JsonRead::ReportWrongType(std::string_view key, std::string_view expected, const nlohmann::json& found) {
  std::string where;
  if (!currentAsset.empty()) where.append("'").append(currentAsset).append("' ");
  Log::Warning("Resources: " + where + "field '" + std::string(key) + "' should be " + std::string(expected) +
               " but is " + (found.is_number() ? std::string("the number ") + found.dump() : std::string("a ") + found.type_name()) +
               "; using the default");
}

const nlohmann::json& JsonRead::Section(const nlohmann::json& json, std::string_view key) {
  static const nlohmann::json empty = nlohmann::json::object();
  if (!json.is_object()) return empty;
  auto it = json.find(key);
  if (it == json.end()) return empty;
  if (!it->is_object()) {
    ReportWrongType(key, "an object", *it);
    return empty;
  }
  return *it;
}

}  // namespace engine
