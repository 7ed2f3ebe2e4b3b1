/*
 * Carries out a failed assertion: it runs the installed handler or, with none set, prints the
 * place and message and aborts. The handler is copied under the mutex and called after the lock is
 * released, so it may itself call SetHandler. If it returns, execution goes on after the
 * assertion.
 */
#include "engine/log/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {
std::mutex& HandlerMutex() {
  static std::mutex mutex;
  return mutex;
}
Assert::Handler& CurrentHandler() {
  static Assert::Handler handler;
  return handler;
}
}  // namespace

void Assert::Fail(std::string_view message, const char* file, int line) {
  Handler handler;
  {
    std::lock_guard lock(HandlerMutex());
    handler = CurrentHandler();
  }
  if (handler) {
    handler(message, file, line);
    return;
  }
  std::fprintf(stderr, "%s:%d: assertion failed: %.*s\n", file, line, static_cast<int>(message.size()), message.data());
  // abort need not flush open streams, so the message is pushed out first.
  std::fflush(stderr);
  std::abort();
}

void Assert::SetHandler(Handler handler) {
  std::lock_guard lock(HandlerMutex());
  CurrentHandler() = std::move(handler);
}

}  // namespace engine
