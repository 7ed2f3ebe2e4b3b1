#pragma once
// The full-screen modules' load routine: the first load lets the bid adapters request, all at
// once, and waits for each; then the mediation request. Kept out of the module template (one
// coroutine body for both modules).
#include <memory>
#include <vector>

#include "engine/time/Routine.h"

namespace brisvane {

class AdsLoader;

class IFullScreenLoadSteps {
 public:
  virtual ~IFullScreenLoadSteps() = default;
  virtual void BeginLoad() = 0;
  virtual bool HasAdapters() const = 0;
  virtual std::vector<engine::Routine> StartAdapterRequests() = 0;
  virtual void AdaptersDone() = 0;
  virtual void RequestAndLoad() = 0;
};

// `weak` must be a module that is an IFullScreenLoadSteps.
engine::Routine FullScreenLoadRoutine(std::weak_ptr<AdsLoader> weak);

}  // namespace brisvane
