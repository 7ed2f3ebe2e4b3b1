#include "clients/outbox/Outbox.h"

#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/log/Log.h"

namespace clients {
namespace {
struct State {
  std::mutex mutex;
  std::filesystem::path directory;
  std::vector<Outbox::Entry> entries;
  bool reportedFailure = false;
};
State& state() {
  static State s;
  return s;
}

// Service names become file names: keep them to a safe alphabet.
std::string FileNameOf(std::string_view service) {
  std::string name;
  for (char c : service) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    name += safe ? c : '_';
  }
  return (name.empty() ? "unnamed" : name) + ".jsonl";
}
}  // namespace

void Outbox::SetDirectory(const std::filesystem::path& directory) {
  std::lock_guard lock(state().mutex);
  state().directory = directory;
  state().reportedFailure = false;
}

std::filesystem::path Outbox::Directory() {
  std::lock_guard lock(state().mutex);
  return state().directory;
}

void Outbox::Write(std::string_view service, std::string_view jsonLine) {
  std::lock_guard lock(state().mutex);
  State& s = state();
  s.entries.push_back({std::string(service), std::string(jsonLine)});
  if (s.directory.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(s.directory, error);
  std::ofstream out(s.directory / FileNameOf(service), std::ios::app);
  out << jsonLine << '\n';
  if (!out && !s.reportedFailure) {
    s.reportedFailure = true;
    engine::Log::Warning("Outbox: cannot write to " + s.directory.string() + "; lines stay in memory");
  }
}

std::vector<Outbox::Entry> Outbox::Entries() {
  std::lock_guard lock(state().mutex);
  return state().entries;
}

std::vector<std::string> Outbox::Lines(std::string_view service) {
  std::lock_guard lock(state().mutex);
  std::vector<std::string> out;
  for (const auto& e : state().entries)
    if (e.service == service) out.push_back(e.line);
  return out;
}

void Outbox::Clear() {
  std::lock_guard lock(state().mutex);
  state().entries.clear();
}

}  // namespace clients
