#pragma once
// Where the frame loop reads real time from. Headless runs and tests use the virtual clock, which
// advances by a fixed frame length per frame, so every run is reproducible.
#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the clock started.
  virtual double Now() const = 0;
  // Called by the frame loop before each frame; a virtual clock advances here.
  virtual void AdvanceFrame() {}
};

class VirtualClock : public Clock {
 public:
  explicit VirtualClock(double frameLength = 1.0 / 60.0) : frameLength_(frameLength) {}
  double Now() const override { return now_; }
  void AdvanceFrame() override { now_ += frameLength_; }
  double frameLength() const { return frameLength_; }
  void SetFrameLength(double seconds) { frameLength_ = seconds; }

 private:
  double frameLength_;
  double now_ = 0.0;
};

class SteadyClock : public Clock {
 public:
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace engine
