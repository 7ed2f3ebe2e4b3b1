// One level played in a real window with the mouse alone: the mouse events go into the window's
// own event queue (as the window system would put them there), and everything else (the privacy
// window, the merge board, the run, the win panel) is reached only through them. A display server
// of its own (Xvfb) shows the window; where none can start, the test is skipped.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/PlayView.h"
#include "clients/outbox/Outbox.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/UIControls.h"
#include "game/common/GameStates.h"
#include "game/enemies/EnemyBase.h"
#include "game/levels/LevelManager.h"
#include "game/merge/BulletMerge.h"
#include "game/merge/GridElement.h"
#include "game/merge/GridMerge.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LoadingScene.h"
#include "sdk/core/Brisvane.h"
#include "sdk/modules/SdkModules.h"
#include "sdk/privacypolicy/PrivacyPolicyController.h"

using namespace engine;
using namespace quiver;

namespace {

// A display server for this test alone: Xvfb picks a free display and names it when it is ready.
class Display {
 public:
  // Empty with the reason in `error` when none starts.
  static std::unique_ptr<Display> Start(std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) {
      error = "no pipe for Xvfb";
      return nullptr;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x2048x24", "-nolisten", "tcp", nullptr);
      _exit(127);
    }
    close(fds[1]);
    std::unique_ptr<Display> display(new Display(pid));
    pollfd ready{fds[0], POLLIN, 0};
    char number[16] = {};
    const bool named = pid > 0 && poll(&ready, 1, 20000) == 1 && read(fds[0], number, sizeof number - 1) > 0;
    close(fds[0]);
    if (!named) {
      error = "Xvfb could not start (is it installed? scripts/install-deps.sh installs it)";
      return nullptr;
    }
    display->name_ = ":" + std::string(number, std::strcspn(number, "\n"));
    return display;
  }
  ~Display() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& name() const { return name_; }

 private:
  explicit Display(pid_t pid) : pid_(pid) {}
  pid_t pid_;
  std::string name_;
};

// Plays with the left mouse button alone, as a person at the window would: it looks at what is
// shown and where, and pushes button and motion events into the window's queue.
class MousePlayer {
 public:
  void Step() {
    if (wait_ > 0) {
      --wait_;
      return;
    }
    if (!path_.empty()) {
      MoveTo(path_.front());
      path_.erase(path_.begin());
      if (path_.empty()) Release();
      return;
    }
    GameStates* states = GameStates::I();
    const GameState state = states ? states->CurrentState : GameState::NONE;
    if (held_ && state != GameState::Runner && state != GameState::FPS) return Release();
    if (Tap(brisvane::PrivacyPolicyController::AcceptButtonName)) return;
    switch (state) {
      case GameState::Merge: return Merge();
      case GameState::Runner: return Hold({0.5f, 0.3f});
      case GameState::FPS: return Aim();
      case GameState::Win:
        if (Tap("WinContinueButton") || Tap("NoAdWinContinueButton")) return;
        break;
      case GameState::Lose:
        if (Tap("FailContinueButton")) return;
        break;
      default:
        break;
    }
  }

  std::set<std::string> tapped;  // the controls clicked at, by name
  int drags = 0;

 private:
  // Screen pixels (from the bottom left) to the window's points (from the top left).
  static SDL_Event Mouse(Uint32 type, Vector2 at) {
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(at.x), y = Screen::height() - 1 - static_cast<int>(at.y);
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  void Press(Vector2 at) {
    SDL_Event e = Mouse(SDL_MOUSEBUTTONDOWN, at);
    SDL_PushEvent(&e);
    at_ = at;
    held_ = true;
  }
  void MoveTo(Vector2 at) {
    SDL_Event e = Mouse(SDL_MOUSEMOTION, at);
    SDL_PushEvent(&e);
    at_ = at;
  }
  void Release() {
    SDL_Event e = Mouse(SDL_MOUSEBUTTONUP, at_);
    SDL_PushEvent(&e);
    held_ = false;
    wait_ = 20;  // a person's pause before the next press
  }

  // A click on the control of that name where it is drawn, when a click there reaches it.
  bool Tap(const char* name) {
    const std::optional<ShownControl> control = UIControls::FindShown(name);
    if (!control || !control->reachable) return false;
    Press(control->centre);
    path_ = {control->centre};  // lifted the next frame
    tapped.insert(name);
    return true;
  }

  void Hold(Vector2 share) {
    const Vector2 at{share.x * static_cast<float>(Screen::width()), share.y * static_cast<float>(Screen::height())};
    if (!held_) Press(at);
  }

  void Merge() {
    if (Drag()) return;
    GridMerge* board = GridMerge::I();
    if (board && board->buyButtonClickable && board->ArrowCount() < 2 && Tap("BuyButton")) return;
    if (Tap("Close")) return;
    if (board && board->ArrowCount() > 0) Tap("PlayButton");
  }

  // Two equal arrows: the first carried onto the second.
  bool Drag() {
    GridMerge* board = GridMerge::I();
    Camera* camera = Camera::main();
    if (!board || !camera) return false;
    std::vector<GridElement*> cells;
    for (GridElement* cell : board->ActiveElementsInOrder())
      if (cell->currentBullet && cell->currentBullet->isBullet() && cell->currentBullet->CurrentState == BulletMerge::State::Idle)
        cells.push_back(cell);
    for (size_t a = 0; a < cells.size(); ++a)
      for (size_t b = a + 1; b < cells.size(); ++b) {
        if (cells[a]->currentBullet->Level != cells[b]->currentBullet->Level) continue;
        const Vector3 from = camera->WorldToScreenPoint(cells[a]->transform()->position());
        const Vector3 to = camera->WorldToScreenPoint(cells[b]->transform()->position());
        Press({from.x, from.y});
        path_.assign(20, Vector2{from.x, from.y});  // held a moment: picked up, then carried
        for (int step = 1; step <= 10; ++step) {
          const float t = static_cast<float>(step) / 10.f;
          path_.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        ++drags;
        return true;
      }
    return false;
  }

  // Held down and eased toward the nearest enemy still standing.
  void Aim() {
    const Vector2 centre{0.5f * static_cast<float>(Screen::width()), 0.5f * static_cast<float>(Screen::height())};
    if (!held_) return Press(centre);
    Vector2 aim = centre;
    if (Camera* camera = Camera::main()) {
      float best = 1e30f;
      for (EnemyBase* enemy : Object::FindObjectsOfType<EnemyBase>()) {
        if (enemy->IsDead()) continue;
        const Vector3 s = camera->WorldToScreenPoint(enemy->transform()->position());
        if (s.z > 0.f && s.z < best && s.x >= 0.f && s.y >= 0.f && s.x < Screen::width() && s.y < Screen::height()) {
          best = s.z;
          aim = {s.x, s.y};
        }
      }
    }
    MoveTo({at_.x + (aim.x - at_.x) * 0.2f, at_.y + (aim.y - at_.y) * 0.2f});
  }

  Vector2 at_;
  bool held_ = false;
  int wait_ = 0;
  std::vector<Vector2> path_;
};

TEST(WindowPlay, OneLevelPlayedWithTheMouseAloneReachesTheNext) {
  std::string error;
  const std::unique_ptr<Display> display = Display::Start(error);
  if (!display) GTEST_SKIP() << "no display server: " << error;
  setenv("DISPLAY", display->name().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);

  // A phone's screen at the layouts' own reference size.
  std::unique_ptr<PlayView> view = PlayView::Open({.window = true, .width = 1080, .height = 1920}, error);
  ASSERT_TRUE(view) << "a display server runs, yet no window: " << error;
  std::string dir = (std::filesystem::temp_directory_path() / "quiver-window-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  clients::Outbox::SetDirectory(std::filesystem::path(dir) / "outbox");
  MousePlayer player;
  int levelReached = 0;
  {
    Engine engine;  // on the virtual clock: the game's time is the frames', however slowly they draw
    view->Attach();
    brisvane::Brisvane::ConfigureModules(brisvane::SdkModules());
    SceneManager::RegisterScene(0, "Loading", BuildLoadingScene);
    SceneManager::RegisterScene(1, "Game", BuildGameScene);
    SceneManager::LoadScene(0);
    // Two minutes of game time is ample for the first level, its panels and the reload.
    for (int frame = 0; frame < 60 * 120; ++frame) {
      ASSERT_TRUE(view->BeforeFrame());
      engine.Tick();
      view->AfterFrame();
      LevelManager* levels = LevelManager::I();
      if (levels && levels->LevelIndex >= 1 && GameStates::Current() == GameState::Merge) {
        levelReached = levels->LevelIndex + 1;
        break;
      }
      player.Step();
    }
    brisvane::Brisvane::Reset();  // as the application quits
  }
  clients::Outbox::SetDirectory({});
  std::filesystem::remove_all(dir);
  std::string taps;
  for (const std::string& name : player.tapped) taps += " " + name;
  EXPECT_EQ(levelReached, 2) << "tapped:" << taps << "; drags " << player.drags;
  for (const char* name : {brisvane::PrivacyPolicyController::AcceptButtonName, "PlayButton"})
    EXPECT_TRUE(player.tapped.count(name)) << name << " was never tapped; tapped:" << taps;
  EXPECT_TRUE(player.tapped.count("WinContinueButton") || player.tapped.count("NoAdWinContinueButton")) << taps;
}

}  // namespace
