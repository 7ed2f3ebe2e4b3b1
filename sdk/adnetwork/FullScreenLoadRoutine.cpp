/*
 * Runs one load for a full-screen module, calling the module's steps in order and holding it only
 * weakly while waiting.
 */
#include "sdk/adnetwork/FullScreenLoadRoutine.h"

#include "sdk/core/Brisvane.h"
#include "sdk/core/IRoutineRunner.h"
#include "sdk/mediationads/AdsLoader.h"

namespace brisvane {
namespace {
std::shared_ptr<IFullScreenLoadSteps> Steps(const std::weak_ptr<AdsLoader>& weak) {
  return std::dynamic_pointer_cast<IFullScreenLoadSteps>(weak.lock());
}
}  // namespace

engine::Routine FullScreenLoadRoutine(std::weak_ptr<AdsLoader> weak) {
  // The strong reference ends with the block below, so waiting for adapters does not keep the
  // module alive.
  std::vector<engine::RoutineHandle> started;
  {
    auto steps = Steps(weak);
    if (!steps) co_return;
    steps->BeginLoad();
    if (steps->HasAdapters()) {
      auto runner = Brisvane::ServiceLocator().Resolve<IRoutineRunner>();
      for (auto& request : steps->StartAdapterRequests())
        if (runner) started.push_back(runner->Run(std::move(request)));
    }
  }
  // The requests already run side by side; awaiting them in turn just collects their ends.
  for (auto& handle : started) co_await handle;
  auto steps = Steps(weak);
  if (!steps) co_return;
  // Emptying the list makes later loads skip the adapter stage.
  if (steps->HasAdapters()) steps->AdaptersDone();
  steps->RequestAndLoad();
}

}  // namespace brisvane
