#pragma once
// What a headless run prints: one line per notable event, prefixed by the frame and the time.
#include <cstdio>
#include <string>
#include <string_view>

namespace quiver {

class PlayReport {
 public:
  explicit PlayReport(std::FILE* out = stdout, std::FILE* err = stderr) : out_(out), err_(err) {}
  // "[frame   12  0.20s] text"
  void Line(std::string_view text);
  // Printed even when quiet.
  void Summary(std::string_view text);
  // To standard error, whether quiet or not.
  void Error(std::string_view text);
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  // One line kept at the bottom of a terminal and redrawn in place ("levels 1 of 3, 12 s"); the
  // other lines print above it. Empty: the line is taken away.
  void Progress(std::string_view text);
  int lines() const { return lines_; }

 private:
  void Print(std::FILE* to, std::string_view text);

  std::FILE* out_;
  std::FILE* err_;
  bool quiet_ = false;
  std::string progress_;
  int lines_ = 0;
};

}  // namespace quiver
