#pragma once
// A settings asset loaded by its name from the content folder on first use and kept. When no
// such asset exists, a default one (the member initialisers) is made and kept, so callers always
// get settings. T names its asset with `static constexpr const char* AssetName`.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/resources/Resources.h"

namespace brisvane {

template <class T>
class SingletonSettingsAsset {
 public:
  static T& Instance() {
    auto& slot = Slot();
    if (!slot) slot = Exists() ? engine::Resources::LoadSettings<T>(T::AssetName) : T{};
    return *slot;
  }
  // Whether a kept or loadable asset exists; creates nothing.
  static bool DoesInstanceExist() { return Slot().has_value() || Exists(); }
  // Replaces the kept asset (tests, the editor); nothing forgets it.
  static void Set(std::optional<T> settings) { Slot() = std::move(settings); }

 private:
  static std::optional<T>& Slot() {
    static std::optional<T> slot;
    return slot;
  }
  static bool Exists() {
    std::error_code ec;
    return std::filesystem::exists(engine::Resources::ContentRoot() / (std::string(T::AssetName) + ".json"), ec);
  }
};

}  // namespace brisvane
