// The off-screen context: Mesa renders into a buffer of our own.
#include <GL/osmesa.h>

#include <algorithm>

#include "engine/gpu/GpuContext.h"

namespace engine {
namespace {

class HeadlessContext final : public GpuContext {
 public:
  HeadlessContext(int width, int height) : GpuContext(Kind::Headless, width, height) {}
  ~HeadlessContext() override {
    if (!context_) return;
    // Unbound first: Mesa keeps the buffer's framebuffer alive while its context is current.
    if (OSMesaGetCurrentContext() == context_) OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    OSMesaDestroyContext(context_);
  }

  bool Open(std::string& error) {
    const int attributes[] = {OSMESA_FORMAT, OSMESA_RGBA, OSMESA_DEPTH_BITS, 24, OSMESA_STENCIL_BITS, 0,
                              OSMESA_PROFILE, OSMESA_CORE_PROFILE, OSMESA_CONTEXT_MAJOR_VERSION, 3,
                              OSMESA_CONTEXT_MINOR_VERSION, 3, 0};
    context_ = OSMesaCreateContextAttribs(attributes, nullptr);
    if (!context_) {
      error = "Mesa could not make an off-screen OpenGL 3.3 core context";
      return false;
    }
    if (!Bind(width(), height())) {
      error = "the off-screen context could not be made current";
      return false;
    }
    return gl_.Load([](const char* name) { return reinterpret_cast<void*>(OSMesaGetProcAddress(name)); }, error);
  }

  void Resize(int width, int height) override {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == this->width() && height == this->height()) return;
    if (Bind(width, height)) SetSize(width, height);
  }

 private:
  bool Bind(int width, int height) {
    std::vector<uint8_t> buffer(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (!OSMesaMakeCurrent(context_, buffer.data(), GL_UNSIGNED_BYTE, width, height)) return false;
    // Mesa keeps drawing into the buffer it was given last, so the old one may go only now.
    buffer_.swap(buffer);
    // OSMesa's rows run bottom-up by default, as glReadPixels returns them.
    return true;
  }

  OSMesaContext context_ = nullptr;
  std::vector<uint8_t> buffer_;
};

}  // namespace

std::unique_ptr<GpuContext> GpuContext::OpenHeadless(int width, int height, std::string& error) {
  auto context = std::make_unique<HeadlessContext>(std::max(width, 1), std::max(height, 1));
  if (!context->Open(error)) return nullptr;
  return context;
}

}  // namespace engine
