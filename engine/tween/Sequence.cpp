/*
 * Lays out nested tweens and callbacks as items sorted by start time and plays them by moving a
 * cursor over that line. The builders go through CanBuild, and added tweens through Adopt, before
 * Place stores them. Render turns the sequence's own position into a time line position, splits
 * the step at loop ends, and lets Sweep move the nested tweens with Goto. User callbacks may kill
 * the sequence midway, so the loops recheck IsActive.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
// A very long step over many short loops shows only the last few of them.
constexpr int kMaxLoopsPerStep = 8;
}  // namespace

Sequence::Sequence() : Tween(0.0f) { SetEase(Ease::Linear); }

bool Sequence::CanBuild(const char* what) const {
  if (!IsActive()) return false;
  // A rewind puts the cursor back to -1, so the cursor alone can't tell that the sequence has run.
  if (cursor_ >= 0.0f || HasStarted()) {
    Log::Warning(std::string("Sequence: ") + what + " after the sequence started is ignored");
    return false;
  }
  return true;
}

bool Sequence::Adopt(const std::shared_ptr<Tween>& tween) {
  if (!CanBuild("adding a tween")) return false;
  if (!tween || !tween->IsActive()) {
    Log::Warning("Sequence: a missing or killed tween can't be added");
    return false;
  }
  if (tween.get() == this || tween->IsNested()) {
    Log::Warning("Sequence: a tween can be in one sequence only");
    return false;
  }
  if (tween->onStartFired_ || tween->fullPosition_ > 0.0 || tween->delayElapsed_ > 0.0) {
    Log::Warning("Sequence: a tween that already ran can't be added");
    return false;
  }
  // An endless tween has no finite span to place on the time line.
  if (tween->loops_ < 0) {
    Log::Warning("Sequence: an endless tween inside a sequence plays one loop");
    tween->loops_ = 1;
  }
  if (tween->speedBased_) {
    Log::Warning("Sequence: a speed-based tween inside a sequence uses its speed as its duration");
    tween->SetSpeedBased(false);
  }
  tween->parent_ = this;
  tween->playing_ = true;
  return true;
}

float Sequence::Span(const Tween& tween) { return tween.delay_ + tween.Duration(true); }

void Sequence::Place(Item item) {
  const float end = item.start + (item.tween ? Span(*item.tween) : 0.0f);
  duration_ = std::max(duration_, end);
  // upper_bound puts an item after those with the same start, so callbacks at equal times fire in
  // the order they were added.
  auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                             [](float start, const Item& other) { return start < other.start; });
  items_.insert(at, std::move(item));
}

void Sequence::Shift(float seconds) {
  for (auto& item : items_) item.start += seconds;
  lastStart_ += seconds;
  duration_ += seconds;
}

bool Sequence::Append(const std::shared_ptr<Tween>& tween) { return Insert(duration_, tween); }

bool Sequence::Join(const std::shared_ptr<Tween>& tween) { return Insert(lastStart_, tween); }

bool Sequence::Prepend(const std::shared_ptr<Tween>& tween) {
  // Adopt comes first because it may change the loops and the speed setting, which Span depends
  // on. With a 3 second sequence, prepending a 2 second tween shifts everything by 2 and gives a
  // duration of 5.
  if (!Adopt(tween)) return false;
  Shift(Span(*tween));
  lastStart_ = 0.0f;
  Place({0.0f, tween, nullptr});
  return true;
}

bool Sequence::Insert(float atTime, const std::shared_ptr<Tween>& tween) {
  if (!Adopt(tween)) return false;
  atTime = std::max(atTime, 0.0f);
  lastStart_ = atTime;
  Place({atTime, tween, nullptr});
  return true;
}

void Sequence::AppendInterval(float seconds) {
  if (CanBuild("an interval") && seconds > 0.0f) duration_ += seconds;
}

void Sequence::PrependInterval(float seconds) {
  if (CanBuild("an interval") && seconds > 0.0f) Shift(seconds);
}

void Sequence::AppendCallback(Callback callback) { InsertCallback(duration_, std::move(callback)); }

void Sequence::PrependCallback(Callback callback) { InsertCallback(0.0f, std::move(callback)); }

void Sequence::InsertCallback(float atTime, Callback callback) {
  if (!CanBuild("a callback") || !callback) return;
  Place({std::max(atTime, 0.0f), nullptr, std::move(callback)});
}

float Sequence::SequenceTime(int loopIndex, float rawProgress) const {
  float t = Mathf::Clamp01(rawProgress);
  // The flip happens before easing, so the way back retraces the same curve. With duration 4 and
  // Linear, loop 1 at raw 0.25 becomes 0.75, which is 3 seconds.
  if (loopType() == LoopType::Yoyo && loopIndex % 2 == 1) t = 1.0f - t;
  return Eased(t) * duration_;
}

void Sequence::Sweep(float from, float to, bool fireCallbacks) {
  // Holds a reference so that a callback dropping the last outside one can't destroy the sequence
  // during the sweep.
  const auto keep = shared_from_this();
  auto visit = [&](Item& item) {
    Tween& tween = *item.tween;
    float local = to - item.start - tween.delay_;
    if (local < 0.0f && !tween.onStartFired_) return;  // not reached yet: don't read its start
    local = Mathf::Clamp(local, 0.0f, tween.Duration(true));
    // Skips a tween already at this position, unless a rewind marked it pending and it must be
    // shown once more.
    if (!item.pending && tween.onStartFired_ && static_cast<double>(local) == tween.fullPosition_) return;
    item.pending = false;
    tween.Goto(local, fireCallbacks);
  };
  // Callbacks fire in the half-open range (from, to], so one on a boundary isn't repeated by the
  // next sweep. Starting from -1 lets a callback at time 0 fire.
  if (to >= from) {
    for (size_t i = 0; i < items_.size() && IsActive(); ++i) {
      Item& item = items_[i];
      if (item.tween) {
        visit(item);
      } else if (fireCallbacks && item.start > from && item.start <= to) {
        const Callback callback = item.callback;  // the sequence may be killed inside it
        callback();
      }
    }
  } else {
    // Going back visits later items first, so when several tweens drive one value, the earliest is
    // written last.
    for (size_t i = items_.size(); i-- > 0 && IsActive();)
      if (items_[i].tween) visit(items_[i]);
  }
}

void Sequence::RewindNested() {
  for (size_t i = items_.size(); i-- > 0 && IsActive();) {
    Item& item = items_[i];
    item.pending = true;
    if (!item.tween || !item.tween->onStartFired_) continue;
    item.tween->Goto(0.0f, false);
    item.tween->complete_ = false;
  }
}

void Sequence::Render(int previousLoops, float previousPosition, bool backwards, bool fireCallbacks) {
  (void)previousPosition;
  int stepsLeft = std::max(0, CompletedLoops() - previousLoops);
  auto stepComplete = [&] {
    if (stepsLeft <= 0) return;
    --stepsLeft;
    if (!fireCallbacks || !onStepComplete_) return;
    // The copy keeps the function alive if the callback replaces or clears onStepComplete_.
    const Callback callback = onStepComplete_;
    callback();
  };
  const int loopIndex = LoopIndex();
  // A zero-length sequence counts as fully played.
  const float raw = duration_ > 0.0f ? Elapsed(false) / duration_ : 1.0f;
  const float to = SequenceTime(loopIndex, raw);
  if (backwards) {
    Sweep(cursor_, to, false);
    cursor_ = to;
    cursorLoop_ = loopIndex;
    if (Elapsed(true) <= 0.0f) {
      RewindNested();
      cursor_ = -1.0f;
    }
    return;
  }
  int loop = cursor_ < 0.0f ? 0 : cursorLoop_;
  if (loopIndex - loop > kMaxLoopsPerStep) {
    // Finish the loop in progress, then show only the last few.
    Sweep(cursor_, SequenceTime(loop, 1.0f), fireCallbacks);
    if (!IsActive()) return;
    // Going from loop 2 to loop 20 finishes loop 2, then plays loops 12 to 19 in full before the
    // partial loop 20.
    loop = loopIndex - kMaxLoopsPerStep;
    if (loopType() == LoopType::Yoyo) {
      cursor_ = SequenceTime(loop, 0.0f);
      // Yoyo loops don't rewind, so this silent sweep brings the nested tweens to the end from
      // which the chosen loop starts.
      Sweep(SequenceTime(loop - 1, 0.0f), cursor_, false);
    } else {
      RewindNested();
      cursor_ = -1.0f;
    }
  }
  for (; loop < loopIndex && IsActive(); ++loop) {
    const float end = SequenceTime(loop, 1.0f);
    Sweep(cursor_, end, fireCallbacks);
    cursor_ = end;
    if (!IsActive()) return;
    // Runs before the rewind, so the callback sees the loop's end values.
    stepComplete();
    if (!IsActive()) return;
    // Incremental rewinds here just as Restart does. Yoyo keeps the cursor, since its next loop
    // begins where this one ended.
    if (loopType() != LoopType::Yoyo) {
      // The next loop starts over: nested tweens back to their start, callbacks armed again.
      RewindNested();
      cursor_ = -1.0f;
    }
  }
  if (!IsActive()) return;
  Sweep(cursor_, to, fireCallbacks);
  cursor_ = to;
  cursorLoop_ = loopIndex;
  // The last loop's end (and loops skipped by a very long step).
  for (int i = 0; i < kMaxLoopsPerStep && stepsLeft > 0 && IsActive(); ++i) stepComplete();
}

void Sequence::OnKilled() {
  // The items stay in the list because the kill may come from a callback while Sweep is still
  // using them.
  for (auto& item : items_)
    if (item.tween) item.tween->Deactivate();
}

}  // namespace engine
