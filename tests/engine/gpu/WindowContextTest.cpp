/*
 * Opens a window context through SDL and checks the two things it adds to plain drawing: mouse
 * input turned into pointer events, and a frame that can be read back and presented. Input is
 * simulated by pushing SDL events into the queue, which PollEvents then empties and translates.
 * The fixture opens a new 54 x 96 window for each test.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "engine/gpu/GpuContext.h"

using namespace engine;

namespace {

// SDL's off-screen video driver stands in for a display, so the window's own path runs here too.
class WindowContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the window opens, because SDL picks its video driver when it starts. The
    // 1 replaces a value already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window = GpuContext::OpenWindow("Quiver test", 54, 96, error);
    ASSERT_TRUE(window) << error;
  }
  static void Push(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the position must go into the member that belongs to the event's
    // type.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  std::unique_ptr<GpuContext> window;
};

TEST_F(WindowContextTest, MouseIsTheFingerInScreenPixelsFromTheBottomLeft) {
  EXPECT_EQ(window->kind(), GpuContext::Kind::Window);
  EXPECT_EQ(window->width(), 54);
  EXPECT_EQ(window->height(), 96);
  window->PollEvents();  // whatever the window said on opening

  Push(SDL_MOUSEMOTION, 1, 1);                        // not pressed: no finger
  Push(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT);  // another button: no finger
  Push(SDL_MOUSEBUTTONDOWN, 10, 20);
  Push(SDL_MOUSEMOTION, 12, 30);
  Push(SDL_MOUSEBUTTONUP, 12, 30);
  Push(SDL_MOUSEMOTION, 14, 40);  // released: no finger
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);

  const auto events = window->PollEvents();
  // Seven events went in; the two moves without a press and the right button are dropped.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].type, WindowEvent::Type::PointerDown);
  EXPECT_EQ(events[0].x, 10);
  // SDL counts y from the top, so 20 becomes 96 - 1 - 20 = 75 from the bottom.
  EXPECT_EQ(events[0].y, 96 - 1 - 20);
  EXPECT_EQ(events[1].type, WindowEvent::Type::PointerMove);
  EXPECT_EQ(events[1].y, 96 - 1 - 30);
  EXPECT_EQ(events[2].type, WindowEvent::Type::PointerUp);
  EXPECT_EQ(events[3].type, WindowEvent::Type::Quit);
  EXPECT_TRUE(window->PollEvents().empty());
}

TEST_F(WindowContextTest, DrawsAndPresentsLikeTheHeadlessBuffer) {
  const GlApi& gl = window->gl();
  gl.ClearColor(0.f, 1.f, 0.f, 1.f);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  // Read before Present, since a back buffer's contents are undefined after a swap.
  const auto pixels = window->ReadPixels();
  ASSERT_EQ(pixels.size(), 54u * 96u * 4u);
  EXPECT_EQ(pixels[1], 255);
  EXPECT_EQ(pixels[0], 0);
  window->Present();
}

}  // namespace
