/*
 * Shows a run in a window or writes it to PNG files, in three steps around the engine's tick.
 * BeforeFrame turns window events into scheduled touches and screen sizes, the tick reaches
 * Backend::DrawFrame, and AfterFrame presents, paces and writes. DrawFrame hands over to
 * AfterFrame through Backend::pending, a file name left empty when the frame is not to be written.
 * Open must succeed first, and Attach must come before the first frame, since it registers the
 * backend with the render world.
 */
#include "app/PlayView.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/gpu/GpuContext.h"
#include "engine/gpu/PngWriter.h"
#include "engine/gpu/SceneRenderer.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "game/common/GameStates.h"

namespace quiver {

// Decides at the Render phase whether this frame is drawn: always in a window; headless only on
// the frames that will be written, as the game state is settled for the frame by then.
class PlayView::Backend final : public engine::RenderBackend {
 public:
  Backend(std::shared_ptr<engine::SceneRenderer> renderer, const Options& options)
      : renderer_(std::move(renderer)), options_(options) {}

  void DrawFrame(engine::RenderWorld& world) override {
    const int state = static_cast<int>(GameStates::Current());
    const int frame = engine::Time::frameCount();
    pending.clear();
    if (options_.screenshots) {
      const bool changed = state != lastState_;
      lastState_ = state;
      // With every = 30, frames 30 and 60 are written, and so is frame 47 if the state changed
      // there. A value of 0 or less leaves only the state changes and keeps the modulo from
      // dividing by zero.
      if (changed || (options_.every > 0 && frame % options_.every == 0)) {
        char name[96];
        std::snprintf(name, sizeof name, "frame-%06d-%s.png", frame, StateName(state).c_str());
        pending = name;
      }
    }
    if (options_.window || !pending.empty()) renderer_->DrawFrame(world);
  }

  std::string pending;  // the file this frame is written to, if any

 private:
  std::shared_ptr<engine::SceneRenderer> renderer_;
  Options options_;
  int lastState_ = -1;
};

std::string PlayView::StateName(int state) {
  switch (static_cast<GameState>(state)) {
    case GameState::NONE: return "loading";
    case GameState::Merge: return "merge";
    case GameState::MergeToCollect: return "merge-to-collect";
    case GameState::CollectToRunner: return "collect-to-run";
    case GameState::Runner: return "run";
    case GameState::Lose: return "lose";
    case GameState::Win: return "win";
    case GameState::WinToMerge: return "win-to-merge";
    case GameState::LoseToMerge: return "lose-to-merge";
    case GameState::Restart: return "restart";
    case GameState::RunnerToFPS: return "run-to-shooting";
    case GameState::FPS: return "shooting";
    case GameState::OpeningLastTreasure: return "last-treasure";
  }
  // Reached by a value that no case names, so the file name still tells one such state from
  // another.
  return "state-" + std::to_string(state);
}

// Builds in order of dependence: folder, context, renderer, backend. An early return destroys the
// half-built view with whatever it already holds.
std::unique_ptr<PlayView> PlayView::Open(const Options& options, std::string& error) {
  std::unique_ptr<PlayView> view(new PlayView());
  view->options_ = options;
  if (options.screenshots) {
    std::error_code ec;
    std::filesystem::create_directories(*options.screenshots, ec);
    if (ec) {
      error = "cannot make the screenshot folder '" + options.screenshots->string() + "': " + ec.message();
      return nullptr;
    }
  }
  std::unique_ptr<engine::GpuContext> context =
      options.window ? engine::GpuContext::OpenWindow("Quiver", options.width, options.height, error)
                     : engine::GpuContext::OpenHeadless(options.width, options.height, error);
  if (!context) return nullptr;
  view->context_ = std::move(context);
  view->renderer_ = std::make_shared<engine::SceneRenderer>(view->context_);
  if (!view->renderer_->ok()) {
    error = view->renderer_->error();
    return nullptr;
  }
  view->backend_ = std::make_shared<Backend>(view->renderer_, options);
  return view;
}

PlayView::~PlayView() = default;

// At the default width of 540 the density comes to 440 * 540 / 1080 = 220 dpi.
void PlayView::Attach() {
  engine::Screen::SetResolution(context_->width(), context_->height());
  // The frames show a 440 dpi phone 1080 pixels wide at their own size (half of it by default).
  engine::Screen::SetDpi(440.f * static_cast<float>(context_->width()) / 1080.f);
  // Top is limited to the height and bottom to what top leaves, so the safe height cannot go below
  // zero: at 960 high, insets of 900 and 100 become 900 and 60. The rectangle's y is the bottom
  // inset, so 40 and 20 give y 20 and height 900.
  const int top = std::clamp(options_.safeTop, 0, context_->height()), bottom = std::clamp(options_.safeBottom, 0, context_->height() - top);
  if (top > 0 || bottom > 0)
    engine::Screen::SetSafeArea(engine::Rect(0.f, static_cast<float>(bottom), static_cast<float>(context_->width()),
                                             static_cast<float>(context_->height() - top - bottom)));
  engine::RenderWorld::Current().SetBackend(backend_);
  engine::Log::Info("drawing with " + context_->Describe() + " at " + std::to_string(context_->width()) + " x " +
                    std::to_string(context_->height()));
}

bool PlayView::BeforeFrame() {
  using engine::InputEvent;
  using engine::WindowEvent;
  bool open = true;
  engine::InputSystem* input = engine::InputSystem::Current();
  for (const WindowEvent& e : context_->PollEvents()) {
    const engine::Vector2 at(static_cast<float>(e.x), static_cast<float>(e.y));
    switch (e.type) {
      case WindowEvent::Type::Quit:
        // Only noted here, so the rest of the batch is still handled before Play leaves its loop.
        open = false;
        break;
      case WindowEvent::Type::Resized:
        engine::Screen::SetResolution(e.x, e.y);
        break;
      case WindowEvent::Type::PointerDown:
        if (input) input->Schedule(engine::InputSystem::When::NextFrame, 0, 0.f, InputEvent::FingerDown(at));
        break;
      case WindowEvent::Type::PointerMove:
        if (input) input->Schedule(engine::InputSystem::When::NextFrame, 0, 0.f, InputEvent::FingerMove(at));
        break;
      case WindowEvent::Type::PointerUp:
        if (input) {
          // FingerUp carries no position, so a move to the release point goes in ahead of it.
          input->Schedule(engine::InputSystem::When::NextFrame, 0, 0.f, InputEvent::FingerMove(at));
          input->Schedule(engine::InputSystem::When::NextFrame, 0, 0.f, InputEvent::FingerUp());
        }
        break;
    }
  }
  return open;
}

void PlayView::AfterFrame() {
  context_->Present();
  if (options_.window) {
    // At most 60 frames a second where the display does not hold the swap (no vertical sync).
    using Clock = std::chrono::steady_clock;
    const auto now = Clock::now();
    if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
    // The time was read before the sleep, so an early frame continues from the plan: due at 100 ms
    // and done at 90, the next is due at 116.667. A late one, done at 130, sets 146.667 rather
    // than rushing to catch up.
    nextFrame_ = std::max(now, nextFrame_) + std::chrono::microseconds(16667);
  }
  // A name is pending only when a screenshots folder was given, so the dereference below holds.
  if (backend_->pending.empty()) return;
  const auto file = *options_.screenshots / backend_->pending;
  backend_->pending.clear();
  if (engine::PngWriter::Write(file, context_->width(), context_->height(), context_->ReadPixels())) {
    ++written_;
  } else {
    // Counted, not fatal: the run goes on, and Play turns a count above zero into kExitNoView
    // unless a later check sets another status.
    ++failed_;
    engine::Log::Error("cannot write the screenshot '" + file.string() + "'");
  }
}

}  // namespace quiver
