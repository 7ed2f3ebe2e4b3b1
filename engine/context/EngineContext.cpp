#include "engine/context/EngineContext.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/log/Assert.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
// The one process-wide pointer: the engine that runs now.
EngineContext* current = nullptr;
}  // namespace

EngineContext* EngineContext::Current() { return current; }

EngineContext& EngineContext::Require(std::string_view user) {
  if (!current) Stop(user, "no engine is running");
  return *current;
}

void EngineContext::Stop(std::string_view user, std::string_view why) {
  const std::string message = std::string(user) + ": " + std::string(why);
  Log::Error(message);
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

EngineContext::EngineContext() : previous_(current) { current = this; }

EngineContext::~EngineContext() {
  QUIVER_ASSERT(pinned_ == 0, "an engine ended during a frame of another engine made before it");
  if (current == this) {
    current = previous_;
    return;
  }
  // Ended out of order: unlink it from the chain of engines made before.
  for (EngineContext* c = current; c; c = c->previous_) {
    if (c->previous_ == this) {
      c->previous_ = previous_;
      break;
    }
  }
}

EngineContext::CurrentScope::CurrentScope(EngineContext& context) : saved_(current) {
  if (saved_) ++saved_->pinned_;
  current = &context;
}

EngineContext::CurrentScope::~CurrentScope() {
  if (saved_) --saved_->pinned_;
  current = saved_;
}

EngineContext::HookId EngineContext::AddHook(FramePhase phase, std::function<void()> hook, HookOrder order) {
  const HookId id = nextHook_++;
  hooks_.push_back(std::make_unique<Hook>(Hook{id, phase, order, std::move(hook)}));
  std::stable_sort(hooks_.begin(), hooks_.end(), [](const auto& a, const auto& b) {
    return a->phase != b->phase ? a->phase < b->phase : a->order < b->order;
  });
  return id;
}

void EngineContext::RemoveHook(HookId id) {
  // Marked only: the hook may be the one running; it leaves the list at the end of the frame.
  for (auto& hook : hooks_)
    if (hook->id == id) hook->removed = true;
}

void EngineContext::RunHooks(FramePhase phase) {
  // Hooks may add or remove hooks; walk by index over the list as it grows.
  for (size_t i = 0; i < hooks_.size(); ++i) {
    Hook& hook = *hooks_[i];
    if (hook.phase != phase || hook.removed || !hook.fn) continue;
    try {
      hook.fn();
    } catch (const std::exception& e) {
      Log::Error(std::string("Engine: a frame hook threw: ") + e.what());
    }
  }
}

void EngineContext::DropRemovedHooks() {
  std::erase_if(hooks_, [](const auto& h) { return h->removed || !h->fn; });
}

void EngineContext::RunShutdownHooks() {
  // By index: a hook may add another shutdown hook.
  for (size_t i = 0; i < shutdownHooks_.size(); ++i) {
    auto hook = std::move(shutdownHooks_[i]);
    if (hook) hook();
  }
  shutdownHooks_.clear();
}

}  // namespace engine
