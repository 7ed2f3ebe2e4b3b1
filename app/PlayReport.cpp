#include "app/PlayReport.h"

#include "engine/time/Time.h"

namespace quiver {

void PlayReport::Line(std::string_view text) {
  ++lines_;
  if (!quiet_) Summary(text);
}

void PlayReport::Summary(std::string_view text) {
  std::fprintf(out_, "[frame %5d %7.2fs] %.*s\n", engine::Time::frameCount(), static_cast<double>(engine::Time::unscaledTime()),
               static_cast<int>(text.size()), text.data());
  std::fflush(out_);
}

}  // namespace quiver
