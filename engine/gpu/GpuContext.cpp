#include "engine/gpu/GpuContext.h"

#include <cstring>

namespace engine {

std::string GpuContext::Describe() const {
  auto text = [this](GLenum name) {
    const GLubyte* s = gl_.GetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return "OpenGL " + text(GL_VERSION) + " on " + text(GL_RENDERER);
}

std::vector<uint8_t> GpuContext::ReadPixels() const {
  const size_t row = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height_));
  gl_.Finish();
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<uint8_t> topDown(bottomUp.size());
  for (int y = 0; y < height_; ++y)
    std::memcpy(topDown.data() + static_cast<size_t>(y) * row, bottomUp.data() + static_cast<size_t>(height_ - 1 - y) * row, row);
  return topDown;
}

}  // namespace engine

// Mesa's off-screen driver and the GL drivers SDL loads keep a few small allocations of each
// context past its end (SDL unloads the driver, so only its own frames name the stack); the leak
// checker of sanitized builds is told so, rather than failing every run that draws. SDL's X11 video
// keeps a buffer of the session bus library it opens the same way.
extern "C" const char* __lsan_default_suppressions() { return "leak:libOSMesa.so\nleak:libSDL2-2.0.so\nleak:libEGL_mesa.so\nleak:swrast_dri.so\nleak:libdbus-1.so\n"; }
