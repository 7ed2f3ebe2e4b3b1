/*
 * Picks the folder for player data and, on request, makes it. Locate chooses the path without
 * touching the disk; Resolve takes that path and creates what is missing.
 */
#include "engine/prefs/ProfileDirectory.h"

#include <cstdlib>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {
namespace {

std::optional<std::filesystem::path> AbsoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset, and a relative one is dropped below: XDG_DATA_HOME=data
  // with HOME=/home/u gives /home/u/.local/share/quiver.
  if (!value || !*value) return std::nullopt;
  std::filesystem::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

}  // namespace

std::filesystem::path ProfileDirectory::Locate(const std::optional<std::filesystem::path>& override) {
  std::filesystem::path dir;
  if (override && !override->empty()) {
    // Taken as it is: may be relative, and no "quiver" is appended.
    dir = *override;
  } else if (auto data = AbsoluteFromEnv("XDG_DATA_HOME")) {
    dir = *data / "quiver";
  } else if (auto home = AbsoluteFromEnv("HOME")) {
    dir = *home / ".local" / "share" / "quiver";
  } else {
    dir = "quiver-profile";
    Log::Warning("ProfileDirectory: neither XDG_DATA_HOME nor HOME is set; using './quiver-profile'");
  }
  return dir;
}

std::filesystem::path ProfileDirectory::Resolve(const std::optional<std::filesystem::path>& override) {
  std::filesystem::path dir = Locate(override);
  std::error_code ec;
  // The error_code overload reports failure through ec instead of throwing filesystem_error.
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Error("ProfileDirectory: cannot create '" + dir.string() + "' (" + ec.message() + ")");
  return dir;
}

}  // namespace engine
