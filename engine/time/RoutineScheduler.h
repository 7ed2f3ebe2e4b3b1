#pragma once
// Runs every routine of one engine (a service of it). Routines belong to an owner key (a
// behaviour), which stops them when it is disabled or destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/time/Routine.h"

namespace engine {

class RoutineScheduler {
 public:
  enum class Pass { Update, EndOfFrame, FixedStep };

  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // The running engine's scheduler; null without an engine.
  static RoutineScheduler* Current();
  // Where the awaiter of the routine being resumed writes its wait (null outside a resumption).
  RoutineWait* resumingWait() const { return resumingWait_; }
  std::vector<Routine::Handle>* resumingStack() const { return resumingStack_; }
  uint64_t resumingPass() const { return resumingPass_; }

  // Starts `routine` for `owner` and runs it up to its first wait, inside this call.
  RoutineHandle Start(const void* owner, Routine routine, std::string label = {});
  // Stops one routine; safe from inside that routine (it then ends at its next wait).
  void Stop(RoutineHandle handle);
  void StopAll(const void* owner);
  void StopEverything();
  bool IsRunning(RoutineHandle handle) const;
  size_t RunningCount() const;
  size_t RunningCount(const void* owner) const;

  // Resumes the routines whose waits are over, for one point of the frame.
  void RunPass(Pass pass);

 private:
  struct Entry;
  void Resume(Entry& entry);
  void Finish(Entry& entry);
  bool Ready(const Entry& entry, Pass pass) const;
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<uint64_t, Entry*> byId_;
  uint64_t nextId_ = 1;
  uint64_t passSeq_ = 1;
  int passDepth_ = 0;
  bool needsCompact_ = false;
  RoutineWait* resumingWait_ = nullptr;
  std::vector<Routine::Handle>* resumingStack_ = nullptr;
  uint64_t resumingPass_ = 0;
};

}  // namespace engine
