// Registrar base, package list and the module's configuration entry.
#include <nlohmann/json.hpp>

#include "engine/resources/JsonRead.h"
#include "sdk/debug/BVSDKDebug.h"
#include "sdk/debug/DebugInstaller.h"
#include "sdk/debug/DebugRegistrarBase.h"
#include "sdk/debug/DebugTemplates.h"
#include "sdk/debug/PackageData.h"

namespace brisvane {

BVSDKDebug& DebugRegistrarBase::Debug() { return BVSDKDebug::Instance(); }

std::string PackageInfo::DebugName() const {
  std::string name = DisplayName;
  const std::string prefix = "BrisvaneSDK.";
  // The search resumes at the place of the erased text, so a prefix that moves up into it is found
  // too: "BrisvaneSDK.BrisvaneSDK.Ads" becomes "Ads".
  for (size_t at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at)) name.erase(at, prefix.size());
  return name;
}

void PackageData::Apply(const nlohmann::json& json) {
  using engine::JsonRead;
  auto it = json.find("Packages");
  // A missing or non-array "Packages" keeps the earlier list, while an array, even an empty one,
  // replaces it.
  if (it == json.end() || !it->is_array()) return;
  Packages.clear();
  for (const auto& entry : *it) {
    // Entries that are not objects are dropped; an object that lacks a key is still added, with an
    // empty string for that field.
    if (!entry.is_object()) continue;
    PackageInfo info;
    info.Package = JsonRead::Get(entry, "Package", std::string());
    info.DisplayName = JsonRead::Get(entry, "DisplayName", std::string());
    info.Version = JsonRead::Get(entry, "Version", std::string());
    Packages.push_back(std::move(info));
  }
}

void DebugConfiguration::Configure() { DebugTemplates::Register(); }

}  // namespace brisvane
