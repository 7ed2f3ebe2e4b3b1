#pragma once
// A tween made of other tweens, intervals and callbacks laid out on its own time line. Tweens put
// into a sequence leave the manager: the sequence alone moves, completes and kills them, and a
// nested tween's own delay moves it later on the time line. Loops and eases of the sequence apply
// to the whole time line (default ease Linear). Build it before its first update; callbacks run
// when the time line passes them going forwards (so once per loop, not on the way back of a Yoyo).
// A nested tween whose target is destroyed is skipped; the rest of the sequence goes on.
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
 public:
  Sequence();

  // Each returns false (with a warning) when the tween can't be nested: null, killed, already
  // nested or started, or this sequence has started.
  bool Append(const std::shared_ptr<Tween>& tween);
  // At the start of the last tween added.
  bool Join(const std::shared_ptr<Tween>& tween);
  // Moves everything later by the tween's length and puts it at the start.
  bool Prepend(const std::shared_ptr<Tween>& tween);
  // At `atTime` seconds on the time line (the sequence grows to fit).
  bool Insert(float atTime, const std::shared_ptr<Tween>& tween);
  void AppendInterval(float seconds);
  void PrependInterval(float seconds);
  void AppendCallback(Callback callback);
  void PrependCallback(Callback callback);
  void InsertCallback(float atTime, Callback callback);

 protected:
  bool Startup() override { return true; }
  void Render(int previousLoops, float previousPosition, bool backwards, bool fireCallbacks) override;
  void OnKilled() override;
  bool IsSequence() const override { return true; }

 private:
  struct Item {
    float start = 0.0f;
    std::shared_ptr<Tween> tween;
    Callback callback;
    bool pending = true;  // not shown since the last rewind
  };

  bool CanBuild(const char* what) const;
  bool Adopt(const std::shared_ptr<Tween>& tween);
  static float Span(const Tween& tween);
  void Place(Item item);
  void Shift(float seconds);
  float SequenceTime(int loopIndex, float rawProgress) const;
  // Moves the nested tweens from time line position `from` to `to`.
  void Sweep(float from, float to, bool fireCallbacks);
  void RewindNested();

  std::vector<Item> items_;
  float lastStart_ = 0.0f;
  float cursor_ = -1.0f;  // time line position last shown; -1 before the first
  int cursorLoop_ = 0;
};

}  // namespace engine
