#pragma once
// What a person sees of a run: the game drawn into a window (played with the mouse as the first
// finger, in real time) or, headless, drawn only on the frames that are written as PNG files:
// every Nth frame and each frame where the game state changed. Without either nothing of the GPU
// is made, and the run stays exactly the headless one.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class GpuContext;
class SceneRenderer;
}  // namespace engine

namespace quiver {

class PlayView {
 public:
  struct Options {
    bool window = false;
    std::optional<std::filesystem::path> screenshots;  // headless frames into this folder
    int every = 30;
    int width = 540;
    int height = 960;
    int safeTop = 0;     // the notch
    int safeBottom = 0;  // the home indicator
  };

  // Null, with the reason in `error`, when the window or the off-screen buffer cannot be made.
  static std::unique_ptr<PlayView> Open(const Options& options, std::string& error);
  ~PlayView();

  // Once the engine runs: the screen takes the view's size and the render world draws through it.
  void Attach();
  // Before each frame: the window's events become touches and screen sizes. False once the
  // window was closed.
  bool BeforeFrame();
  // After each frame: the window shows it; a frame drawn for a file is written.
  void AfterFrame();
  int screenshotsWritten() const { return written_; }
  // Files that could not be written (the run fails on them).
  int screenshotsFailed() const { return failed_; }

  // "merge", "run", "shooting", ...: the state's part of a screenshot's file name.
  static std::string StateName(int state);

 private:
  class Backend;
  PlayView() = default;

  Options options_;
  std::shared_ptr<engine::GpuContext> context_;
  std::shared_ptr<engine::SceneRenderer> renderer_;
  std::shared_ptr<Backend> backend_;
  std::chrono::steady_clock::time_point nextFrame_{};
  int written_ = 0;
  int failed_ = 0;
};

}  // namespace quiver
