/*
 * Filters lines by a severity threshold and hands the rest to one process-wide sink, or to
 * standard error when none is set. The threshold is atomic and checked before the mutex is taken,
 * so dropped lines don't wait for other threads. The mutex is held while the sink runs: lines
 * arrive one at a time, and a sink must not log through Log or call SetSink itself.
 */
#include "engine/log/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
std::atomic<int> minimumSeverity{static_cast<int>(LogSeverity::Info)};
}  // namespace

const char* ToString(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Debug: return "debug";
    case LogSeverity::Info: return "info";
    case LogSeverity::Warning: return "warning";
    case LogSeverity::Error: return "error";
    case LogSeverity::None: return "none";
  }
  return "?";
}

void Log::Write(LogSeverity severity, std::string_view message) {
  // A minimum of None drops everything, as even Error is 3 < 4. A line of severity None would pass
  // that comparison, hence the second test.
  if (static_cast<int>(severity) < minimumSeverity.load() || severity == LogSeverity::None) return;
  std::lock_guard lock(SinkMutex());
  if (CurrentSink()) {
    CurrentSink()(severity, message);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", ToString(severity), static_cast<int>(message.size()), message.data());
}

void Log::SetMinimum(LogSeverity severity) { minimumSeverity.store(static_cast<int>(severity)); }
LogSeverity Log::Minimum() { return static_cast<LogSeverity>(minimumSeverity.load()); }

void Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  CurrentSink() = std::move(sink);
}

}  // namespace engine
