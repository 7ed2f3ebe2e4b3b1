/*
 * Finds an asset below the content root, reads it and, for JSON, checks, parses and caches it.
 * LoadJson is the centre: a cache miss goes through Locate, the depth check, the parser and the
 * number check, and whatever results is stored under the name. LoadObject and ApplySettings build
 * on it and add the demand for an object at the top level. One mutex guards the root, the cache
 * and the set of reported names; it is held only for short lookups and updates, not while files
 * are read or parsed.
 */
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/resources/JsonRead.h"

namespace engine {
namespace {

#ifndef QUIVER_CONTENT_DIR
// A relative fallback, so it is resolved against the working directory of the process.
#define QUIVER_CONTENT_DIR "content"
#endif

struct State {
  std::mutex mutex;
  std::optional<std::filesystem::path> root;
  // References into this map are handed out after the lock is released. That works because map
  // nodes do not move when other assets are inserted; a container that relocates its elements
  // would break callers.
  std::map<std::string, nlohmann::json, std::less<>> cache;
  std::set<std::string, std::less<>> shapeReported;  // assets of the wrong top level, reported once
};

State& Shared() {
  static State state;
  return state;
}

std::filesystem::path DefaultRoot() {
  const char* env = std::getenv("QUIVER_CONTENT_DIR");
  // A variable that is set but empty counts as unset.
  return (env && *env) ? std::filesystem::path(env) : std::filesystem::path(QUIVER_CONTENT_DIR);
}

// Why `name` may not be used, or nullopt when it is fine.
std::optional<std::string> Refusal(std::string_view name) {
  if (name.empty()) return "empty name";
  // File system calls take the path up to the first NUL, so the file opened would differ from the
  // name checked.
  if (name.find('\0') != std::string_view::npos) return "NUL in name";
  std::filesystem::path path{std::string(name)};
  if (path.has_root_path()) return "absolute path";
  for (const auto& part : path) {
    // Compared part by part: "a/../b" is refused although it ends below the root, while "a..b"
    // passes.
    if (part == "..") return "'..' leaves the content folder";
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> Find(std::string_view name) {
  // ContentRoot takes the state mutex, which is not recursive, so neither Find nor Locate may be
  // called with it held.
  std::filesystem::path root = Resources::ContentRoot();
  std::string base(name);
  for (const std::string& candidate : {base + ".json", base + ".txt", base}) {
    std::filesystem::path path = root / candidate;
    // The error_code overload does not throw; a candidate that cannot be examined is passed over
    // like a missing one.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return std::nullopt;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // Only the input stream is checked. Copying an empty file sets the fail bit on `bytes`, yet it
  // must come back as an empty string, not as unreadable.
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

enum class Found { Refused, Missing, Unreadable, Ok };

// The asset's path and bytes; logs nothing.
Found Locate(std::string_view name, std::filesystem::path& path, std::string& text, std::string& why) {
  if (auto refusal = Refusal(name)) {
    why = *refusal;
    return Found::Refused;
  }
  auto found = Find(name);
  if (!found) return Found::Missing;
  // Set before reading, so that ReportFailure can name the file when the read fails.
  path = *found;
  auto bytes = ReadFile(path);
  if (!bytes) return Found::Unreadable;
  text = std::move(*bytes);
  return Found::Ok;
}

// Logs why a lookup failed; `tail` ends the line.
void ReportFailure(Found found, std::string_view name, const std::filesystem::path& path, const std::string& why,
                   std::string_view tail) {
  switch (found) {
    case Found::Refused:
      Log::Error("Resources: refused asset name '" + std::string(name) + "' (" + why + ")" + std::string(tail));
      break;
    case Found::Missing:
      Log::Warning("Resources: asset '" + std::string(name) + "' not found" + std::string(tail));
      break;
    case Found::Unreadable:
      Log::Error("Resources: cannot read '" + path.string() + "'" + std::string(tail));
      break;
    case Found::Ok:
      break;
  }
}

// "[json.exception.parse_error.101] parse error at line 2, column 5: ..." without the bracketed tag.
std::string ParseErrorText(const nlohmann::json::parse_error& e) {
  std::string text = e.what();
  if (auto end = text.find("] "); !text.empty() && text[0] == '[' && end != std::string::npos) text.erase(0, end + 2);
  return text;
}

// Where the text nests deeper than `limit` (counted before parsing, so no deep tree is ever
// built), or nullopt.
std::optional<std::string> TooDeep(std::string_view text, int limit) {
  int depth = 0, line = 1, column = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    ++column;
    if (c == '\n') {
      ++line;
      column = 0;
    }
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > limit) {
        return "nested deeper than " + std::to_string(limit) + " at line " + std::to_string(line) + ", column " +
               std::to_string(column);
      }
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return std::nullopt;
}

// The first number that no float can hold (every number of content is read as one), or nullopt.
std::optional<std::string> NonFiniteNumber(const nlohmann::json& json, const std::string& where) {
  // Integers need no check, as the largest 64-bit one is far below FLT_MAX. 1e39 is finite as a
  // double but too large for a float, so {"a": [1, 1e39]} is reported at /a/1. The recursion is
  // bounded because TooDeep has run first.
  if (json.is_number_float()) {
    const double value = json.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) {
      return "the number " + json.dump() + " at " + (where.empty() ? "/" : where) + " is not a finite float";
    }
  } else if (json.is_object()) {
    for (auto it = json.begin(); it != json.end(); ++it) {
      if (auto found = NonFiniteNumber(*it, where + "/" + it.key())) return found;
    }
  } else if (json.is_array()) {
    for (std::size_t i = 0; i < json.size(); ++i) {
      if (auto found = NonFiniteNumber(json[i], where + "/" + std::to_string(i))) return found;
    }
  }
  return std::nullopt;
}

}  // namespace

void Resources::SetContentRoot(const std::filesystem::path& root) {
  State& state = Shared();
  std::lock_guard lock(state.mutex);
  state.root = root;
  // Cached trees and reported names belong to the old root, so they go under the same lock that
  // changes it.
  state.cache.clear();
  state.shapeReported.clear();
}

std::filesystem::path Resources::ContentRoot() {
  State& state = Shared();
  std::lock_guard lock(state.mutex);
  // The default is worked out on first use and then kept; later changes to the environment
  // variable have no effect. The path is returned as a copy, so it can be used without the lock.
  if (!state.root) state.root = DefaultRoot();
  return *state.root;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  std::filesystem::path path;
  std::string text, why;
  // Text is not cached: each call reads the file again and logs a failure again.
  Found found = Locate(name, path, text, why);
  if (found != Found::Ok) {
    ReportFailure(found, name, path, why, "");
    return std::nullopt;
  }
  return text;
}

const nlohmann::json& Resources::LoadJson(std::string_view name) {
  State& state = Shared();
  {
    // The block ends the lock before Locate, which locks the same mutex through ContentRoot and
    // would otherwise deadlock.
    std::lock_guard lock(state.mutex);
    if (auto it = state.cache.find(name); it != state.cache.end()) return it->second;
  }
  // Each failure below leaves this empty object in place, and it is cached like a parsed asset.
  nlohmann::json result = nlohmann::json::object();
  std::filesystem::path path;
  std::string text, why;
  Found found = Locate(name, path, text, why);
  if (found != Found::Ok) {
    ReportFailure(found, name, path, why, ", using defaults");
  } else if (auto deep = TooDeep(text, kMaxJsonDepth)) {
    Log::Error("Resources: refused '" + path.string() + "': " + *deep + "; using defaults");
  } else {
    try {
      nlohmann::json parsed = nlohmann::json::parse(text);
      if (auto bad = NonFiniteNumber(parsed, "")) {
        Log::Error("Resources: refused '" + path.string() + "': " + *bad + "; using defaults");
      } else {
        result = std::move(parsed);
      }
    } catch (const nlohmann::json::parse_error& e) {
      Log::Error("Resources: malformed JSON in '" + path.string() + "' at byte " + std::to_string(e.byte) + ", " +
                 ParseErrorText(e) + "; using defaults");
    } catch (const nlohmann::json::exception& e) {
      // Takes the errors that are not syntax errors, such as 1e400, which overflows a double while
      // being parsed.
      Log::Error("Resources: cannot parse '" + path.string() + "' (" + e.what() + "); using defaults");
    }
  }
  std::lock_guard lock(state.mutex);
  // Moved in, never copied: one tree per asset. A load on another thread meanwhile keeps the first.
  return state.cache.try_emplace(std::string(name), std::move(result)).first->second;
}

const nlohmann::json& Resources::LoadObject(std::string_view name) {
  static const nlohmann::json empty = nlohmann::json::object();
  const nlohmann::json& json = LoadJson(name);
  if (json.is_object()) return json;
  State& state = Shared();
  bool first = false;
  {
    std::lock_guard lock(state.mutex);
    // The insert succeeds only the first time, so one thread logs. The logging waits until the
    // lock is gone because ContentRoot needs it.
    first = state.shapeReported.insert(std::string(name)).second;
  }
  if (first) {
    const std::filesystem::path path = ContentRoot() / (std::string(name) + ".json");
    Log::Error("Resources: refused '" + path.string() + "': it is a JSON " + json.type_name() +
               ", not an object where an object was expected; using defaults");
  }
  return empty;
}

bool Resources::ApplySettings(std::string_view name, const std::function<void(const nlohmann::json&)>& apply) {
  const nlohmann::json& json = LoadJson(name);
  if (!json.is_object()) {
    Log::Warning("Resources: settings '" + std::string(name) + "' is a JSON " + json.type_name() +
                 ", not an object; using the defaults");
    return false;
  }
  // Opened before `apply` runs, so that JsonRead warnings raised inside it name this asset.
  JsonRead::AssetScope scope(name);
  try {
    apply(json);
  } catch (const std::exception& e) {
    Log::Error("Resources: settings '" + std::string(name) + "' could not be applied (" + e.what() +
               "); using the defaults");
    // `apply` may have set some fields before it threw; on false LoadSettings returns a fresh T{}
    // instead of the half-filled one.
    return false;
  }
  return true;
}

void Resources::ClearCache() {
  State& state = Shared();
  std::lock_guard lock(state.mutex);
  // The root stays, so the next load reads the same folder again. References from LoadJson dangle
  // from here on.
  state.cache.clear();
  state.shapeReported.clear();
}

}  // namespace engine
