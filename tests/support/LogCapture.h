/*
 * Redirects the engine's global log sink into a vector that tests can search by text or count by
 * severity. Construction lowers the threshold to debug, and destruction restores the earlier one.
 */
#pragma once
// Captures log lines for the lifetime of the object, so a test can assert what was reported; debug
// lines included.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace testing_support {

class LogCapture {
 public:
  struct Line {
    engine::LogSeverity severity;
    std::string text;
  };

  // The old minimum is read in the initializer, before the body overwrites it.
  LogCapture() : minimum_(engine::Log::Minimum()) {
    engine::Log::SetMinimum(engine::LogSeverity::Debug);
    engine::Log::SetSink([this](engine::LogSeverity s, std::string_view t) { lines.push_back({s, std::string(t)}); });
  }
  // The sink holds this pointer, so it is replaced before the lines vector is destroyed.
  ~LogCapture() {
    engine::Log::SetSink({});
    engine::Log::SetMinimum(minimum_);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Matches a case-sensitive substring within a single line; with nothing captured it returns
  // false.
  bool Contains(std::string_view fragment) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
  }
  int Count(engine::LogSeverity severity) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.severity == severity; }));
  }

  std::vector<Line> lines;

 private:
  engine::LogSeverity minimum_;
};

}  // namespace testing_support
