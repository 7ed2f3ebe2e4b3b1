#include "engine/net/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/log/Log.h"
#include "engine/net/NetState.h"

extern char** environ;

namespace engine {
namespace {

constexpr size_t kMaxUrlLength = 8192;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Printable ASCII only: no space, no control character, no byte above 0x7E.
bool Printable(std::string_view text) {
  for (unsigned char c : text)
    if (c <= 0x20 || c >= 0x7F) return false;
  return true;
}

// What an address shows in a log line: its printable characters, cut short.
std::string Shown(std::string_view url) {
  std::string shown;
  for (unsigned char c : url.substr(0, 200)) shown += (c > 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  return shown;
}

bool Launch(const std::string& url) {
  // An argument vector straight to the program: the address is one argument, never shell text.
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Error(std::string("UrlOpener: could not start xdg-open: ") + std::strerror(rc));
    return false;
  }
  // Reap the child off the main thread so it leaves no zombie.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

bool UrlOpener::IsOpenable(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength || !Printable(url)) return false;
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme;
  for (char c : url.substr(0, colon)) scheme += Lower(c);
  if (scheme != "http" && scheme != "https") return false;
  const std::string_view rest = url.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return false;
  // The host: up to the path, query or fragment; not empty and not only a port or user part.
  const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
  const size_t at = authority.rfind('@');
  const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  return !host.empty() && host.front() != ':';
}

bool UrlOpener::launchesBrowser() {
  const char* value = std::getenv("QUIVER_OPEN_URLS");
  return value && std::string_view(value) == "1";
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsOpenable(url)) {
    Log::Warning("UrlOpener: refused to open \"" + Shown(url) + "\": only http and https addresses of printable characters");
    return false;
  }
  std::string text(url);
  if (auto state = NetState::Current()) {
    std::lock_guard lock(state->mutex);
    state->opened.push_back(text);
  }
  if (launchesBrowser()) return Launch(text);
  Log::Info("UrlOpener: open " + text);
  return true;
}

std::vector<std::string> UrlOpener::Opened() {
  auto state = NetState::Current();
  if (!state) return {};
  std::lock_guard lock(state->mutex);
  return state->opened;
}

void UrlOpener::ClearOpened() {
  if (auto state = NetState::Current()) {
    std::lock_guard lock(state->mutex);
    state->opened.clear();
  }
}

}  // namespace engine
