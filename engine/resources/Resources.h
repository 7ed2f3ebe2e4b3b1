#pragma once
// Settings assets and text resources loaded by name from the content folder.
//
// A name is a path below the content root without extension: "BrisvaneSDKSettings",
// "levels/matrix". Lookup tries <root>/<name>.json, then <root>/<name>.txt, then <root>/<name>.
// Names that are absolute or contain ".." are refused. Nothing here throws: a missing or malformed
// asset is one log line and the defaults. Thread-safe.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  // Default root: $QUIVER_CONTENT_DIR when set, else the build's content folder. Clears the cache.
  static void SetContentRoot(const std::filesystem::path& root);
  static std::filesystem::path ContentRoot();

  // The file's bytes, or nullopt (logged) when the name is refused, missing or unreadable.
  static std::optional<std::string> LoadText(std::string_view name);

  // The parsed asset, or an empty object when it is refused, missing (Log::Warning) or malformed
  // (Log::Error naming the file and the position). Content is refused as malformed, too, when it
  // nests deeper than kMaxJsonDepth or holds a number that is not a finite float (the place is
  // named as a JSON pointer). Parsed assets are cached by name, failures too (so each is reported
  // once); the reference is to the one cached tree and stays valid until ClearCache() or
  // SetContentRoot().
  static const nlohmann::json& LoadJson(std::string_view name);

  // LoadJson for an asset of fields: another top level (an array, a string, null) is refused with one
  // Log::Error naming the file, and an empty object is returned, as for a missing file.
  static const nlohmann::json& LoadObject(std::string_view name);

  // Content needs far less; a deeper file is a damaged or hostile one.
  static constexpr int kMaxJsonDepth = 100;

  // A default-constructed T (the designed defaults are its member initialisers) with the asset
  // applied through `void T::Apply(const nlohmann::json&)` when T has one. An asset whose top
  // level is not an object leaves the defaults (with a warning).
  template <class T>
  static T LoadSettings(std::string_view name);

  static void ClearCache();

 private:
  // Loads the asset and hands it to `apply` when it is an object, with the asset named in the
  // warnings. False (logged) when it is not an object or `apply` threw: the caller keeps the defaults.
  static bool ApplySettings(std::string_view name, const std::function<void(const nlohmann::json&)>& apply);
};

template <class T>
T Resources::LoadSettings(std::string_view name) {
  T settings{};
  if constexpr (requires(T& t, const nlohmann::json& j) { t.Apply(j); }) {
    if (!ApplySettings(name, [&settings](const nlohmann::json& json) { settings.Apply(json); })) return T{};
  } else {
    LoadJson(name);
  }
  return settings;
}

}  // namespace engine
