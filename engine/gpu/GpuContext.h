#pragma once
// Where the renderer draws: a window (SDL, double buffered, presented each frame) or an off-screen
// buffer (Mesa's software rasteriser, for headless frames and screenshots). Either holds an OpenGL
// 3.3 core context, current on the thread that made it, with its entry points loaded.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gpu/GlApi.h"

namespace engine {

// What a window reports. Pointer positions are drawable pixels from the bottom left (as Screen
// counts them); a resize carries the new drawable size.
struct WindowEvent {
  enum class Type { Quit, Resized, PointerDown, PointerMove, PointerUp };
  Type type = Type::Quit;
  int x = 0;
  int y = 0;
};

class GpuContext {
 public:
  enum class Kind { Window, Headless };

  // Null, with the reason in `error`, when no context of that kind can be made here.
  static std::unique_ptr<GpuContext> OpenHeadless(int width, int height, std::string& error);
  static std::unique_ptr<GpuContext> OpenWindow(const std::string& title, int width, int height, std::string& error);

  virtual ~GpuContext() = default;
  GpuContext(const GpuContext&) = delete;
  GpuContext& operator=(const GpuContext&) = delete;

  Kind kind() const { return kind_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const GlApi& gl() const { return gl_; }
  // The driver's name and version, for the log.
  std::string Describe() const;

  // A headless buffer takes the new size; a window follows its own size (the user resizes it).
  virtual void Resize(int width, int height) = 0;
  // Shows the frame drawn since the last call (a window swaps; headless does nothing).
  virtual void Present() {}
  // What happened to the window since the last call; a headless context never has events.
  virtual std::vector<WindowEvent> PollEvents() { return {}; }

  // The current frame's pixels, RGBA, the top row first (as image files store them).
  std::vector<uint8_t> ReadPixels() const;

 protected:
  GpuContext(Kind kind, int width, int height) : kind_(kind), width_(width), height_(height) {}
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  GlApi gl_;

 private:
  Kind kind_;
  int width_;
  int height_;
};

}  // namespace engine
