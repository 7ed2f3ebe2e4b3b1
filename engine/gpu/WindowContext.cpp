// The window: SDL makes it and its OpenGL context, and reports the mouse as the first finger.
#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <algorithm>

#include "engine/gpu/GpuContext.h"

namespace engine {
namespace {

class WindowContext final : public GpuContext {
 public:
  WindowContext(int width, int height) : GpuContext(Kind::Window, width, height) {}
  ~WindowContext() override {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL's video stays up until the process ends: quitting it unloads the GL driver, whose few
    // lasting allocations the leak checker could then no longer tell apart from ours.
  }

  bool Open(const std::string& title, std::string& error) {
    PinGlDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("SDL could not start its video: ") + SDL_GetError();
      return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width(), height(),
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      error = std::string("SDL could not open a window: ") + SDL_GetError();
      return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      error = std::string("SDL could not make an OpenGL 3.3 core context: ") + SDL_GetError();
      return false;
    }
    SDL_GL_SetSwapInterval(1);
    ReadSize();
    return gl_.Load([](const char* name) { return SDL_GL_GetProcAddress(name); }, error);
  }

  void Resize(int, int) override { ReadSize(); }
  void Present() override { SDL_GL_SwapWindow(window_); }

  std::vector<WindowEvent> PollEvents() override {
    std::vector<WindowEvent> events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          events.push_back({WindowEvent::Type::Quit, 0, 0});
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            ReadSize();
            events.push_back({WindowEvent::Type::Resized, width(), height()});
          } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            events.push_back({WindowEvent::Type::Quit, 0, 0});
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT) {
            pressed_ = true;
            events.push_back(Pointer(WindowEvent::Type::PointerDown, e.button.x, e.button.y));
          }
          break;
        case SDL_MOUSEMOTION:
          if (pressed_) events.push_back(Pointer(WindowEvent::Type::PointerMove, e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
            pressed_ = false;
            events.push_back(Pointer(WindowEvent::Type::PointerUp, e.button.x, e.button.y));
          }
          break;
        default:
          break;
      }
    }
    return events;
  }

 private:
  // The GL drivers SDL loads keep a few allocations past their contexts; loaded for good, they
  // stay named in the leak checker's report (and are told apart from ours) instead of being
  // unloaded with the window.
  static void PinGlDrivers() {
    for (const char* library : {"libEGL.so.1", "libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      if (void* handle = dlopen(library, RTLD_LAZY | RTLD_NODELETE)) (void)handle;
  }

  void ReadSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    SetSize(std::max(w, 1), std::max(h, 1));
  }

  // Window points (top-left origin) to drawable pixels from the bottom left.
  WindowEvent Pointer(WindowEvent::Type type, int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = static_cast<float>(width()) / static_cast<float>(std::max(ww, 1));
    const float sy = static_cast<float>(height()) / static_cast<float>(std::max(wh, 1));
    const int px = static_cast<int>(static_cast<float>(x) * sx);
    const int py = height() - 1 - static_cast<int>(static_cast<float>(y) * sy);
    return {type, px, py};
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool pressed_ = false;
};

}  // namespace

std::unique_ptr<GpuContext> GpuContext::OpenWindow(const std::string& title, int width, int height, std::string& error) {
  auto context = std::make_unique<WindowContext>(std::max(width, 1), std::max(height, 1));
  if (!context->Open(title, error)) return nullptr;
  return context;
}

}  // namespace engine
