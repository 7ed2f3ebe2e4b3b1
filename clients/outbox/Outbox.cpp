#include "clients/outbox/Outbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"

namespace clients {
namespace {

// One service file, opened on its first record of the session and kept open.
struct OutboxFile {
  int fd = -1;
  bool refused = false;      // not a regular file, or could not be opened: records stay in memory
  bool reportedLoss = false; // the loss of records was said once
};

struct State {
  std::mutex mutex;
  std::filesystem::path directory;
  std::vector<Outbox::Entry> entries;
  std::map<std::string, OutboxFile> files;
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

void CloseAll(State& s) {
  for (auto& [name, file] : s.files) {
    if (file.fd >= 0) ::close(file.fd);
  }
  s.files.clear();
}

void ReportLoss(OutboxFile& file, const std::filesystem::path& path, const std::string& why) {
  if (std::exchange(file.reportedLoss, true)) return;
  engine::Log::Error("Outbox: " + why + "; records for '" + path.string() + "' are being lost (kept in memory only)");
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Opens the file for appending. A FIFO, device or directory would block or swallow records, so
// only a regular file is used. A last line torn by an earlier run is ended first, so this
// session's first record stands on a line of its own.
void Open(OutboxFile& file, const std::filesystem::path& path) {
  // O_NONBLOCK: opening a FIFO for writing must not wait for a reader.
  file.fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (file.fd < 0) {
    file.refused = true;
    ReportLoss(file, path, std::string("cannot open the file (") + std::strerror(errno) + ")");
    return;
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(std::exchange(file.fd, -1));
    file.refused = true;
    ReportLoss(file, path, "it is not a regular file");
    return;
  }
  ::fcntl(file.fd, F_SETFL, O_APPEND);
  char last = '\n';
  if (info.st_size > 0 && ::pread(file.fd, &last, 1, info.st_size - 1) == 1 && last != '\n' && !WriteAll(file.fd, "\n")) {
    ReportLoss(file, path, std::string("cannot write (") + std::strerror(errno) + ")");
  }
}

}  // namespace

void Outbox::SetDirectory(const std::filesystem::path& directory) {
  std::lock_guard lock(state().mutex);
  CloseAll(state());
  state().directory = directory;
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
  const std::string name = FileNameOf(service);
  const std::filesystem::path path = s.directory / name;
  auto [it, created] = s.files.try_emplace(name);
  OutboxFile& file = it->second;
  if (created) {
    std::error_code error;
    std::filesystem::create_directories(s.directory, error);
    Open(file, path);
  }
  if (file.refused) return;
  std::string line(jsonLine);
  line += '\n';
  // One write per record: appends from one descriptor never interleave within a line.
  if (!WriteAll(file.fd, line)) ReportLoss(file, path, std::string("cannot write (") + std::strerror(errno) + ")");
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
