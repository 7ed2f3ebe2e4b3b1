#pragma once
// QUIVER_ASSERT(cond, message): the channel for programmer errors (misuse of the engine that no
// player input can cause). On in developer and test builds, where a failure prints the message with
// its place and stops the process; compiled out of the player build. Code after an assert still
// handles the failed condition, so the player build degrades the way it always did.
#include <functional>
#include <string_view>

namespace engine {

class Assert {
 public:
  using Handler = std::function<void(std::string_view message, const char* file, int line)>;

  // Reports a failed assertion: the handler if one is set, else the message on standard error and
  // an abort.
  static void Fail(std::string_view message, const char* file, int line);
  // Replaces what a failure does (tests that check the player-build fallback). Empty restores it.
  static void SetHandler(Handler handler);
};

}  // namespace engine

#if defined(QUIVER_ASSERTIONS) && QUIVER_ASSERTIONS
#define QUIVER_ASSERT(cond, message) \
  ((cond) ? static_cast<void>(0) : ::engine::Assert::Fail((message), __FILE__, __LINE__))
#else
#define QUIVER_ASSERT(cond, message) static_cast<void>(0)
#endif
