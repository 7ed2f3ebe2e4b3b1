#pragma once
// What the stand-ins of outside services would have sent: one line per call, kept in memory and,
// when a directory is set (the app sets <profile>/outbox), appended to "<service>.jsonl" there, so
// a person can read exactly what the game reports. Thread-safe: clients answer on worker threads.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace clients {

class Outbox {
 public:
  struct Entry {
    std::string service;  // "appsflyer", "firebase", ...
    std::string line;     // one JSON object, as the client would have sent it
  };

  // Files go to `directory` (created on first write); an empty path keeps lines in memory only.
  // Only regular files are written; a record that cannot be written is said once per file and
  // directory set (Log::Error), and stays in memory.
  static void SetDirectory(const std::filesystem::path& directory);
  static std::filesystem::path Directory();

  static void Write(std::string_view service, std::string_view jsonLine);

  // Every line written since the last Clear (tests read these).
  static std::vector<Entry> Entries();
  static std::vector<std::string> Lines(std::string_view service);
  static void Clear();
};

}  // namespace clients
