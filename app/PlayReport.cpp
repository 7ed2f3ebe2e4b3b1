/*
 * Prints stamped report lines while keeping an unfinished progress text as the last thing on the
 * terminal. Quiet mode holds back Line but still counts it; Summary and Error print regardless.
 */
#include "app/PlayReport.h"

#include "engine/time/Time.h"

namespace quiver {

void PlayReport::Line(std::string_view text) {
  ++lines_;
  if (!quiet_) Summary(text);
}

void PlayReport::Summary(std::string_view text) { Print(out_, text); }

void PlayReport::Error(std::string_view text) {
  ++lines_;
  Print(err_, text);
}

void PlayReport::Progress(std::string_view text) {
  if (text == progress_) return;
  // Returns to the line's start and erases it, so a shorter text leaves no remains; an empty text
  // just clears.
  if (!progress_.empty()) std::fputs("\r\033[K", out_);
  progress_ = text;
  if (!progress_.empty()) std::fputs(progress_.c_str(), out_);
  std::fflush(out_);
}

void PlayReport::Print(std::FILE* to, std::string_view text) {
  if (!progress_.empty()) std::fputs("\r\033[K", out_);
  std::fflush(out_);  // keeps stdout and stderr in order on a terminal
  std::fprintf(to, "[frame %5d %7.2fs] %.*s\n", engine::Time::frameCount(), static_cast<double>(engine::Time::unscaledTime()),
               static_cast<int>(text.size()), text.data());
  std::fflush(to);
  if (!progress_.empty()) {
    std::fputs(progress_.c_str(), out_);
    std::fflush(out_);
  }
}

}  // namespace quiver
