/*
 * Keeps recent frame rates in a ring of samples and writes their average to a label each frame.
 * Awake must size the ring and fill the string cache first; until then Update returns early.
 */
#include "core/ui/GameFramePerSecondScreen.h"

#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

using namespace engine;

namespace quiver {

void GameFramePerSecondScreen::Awake() {
  for (int i = 0; i < _cacheNumbersAmount; ++i) CachedNumberStrings[i] = std::to_string(i);
  // At least one slot keeps the later division and modulo off zero. Slots start at 0, so at a
  // steady 60 the average reads 30 after 15 of 30 frames.
  _frameRateSamples.assign(static_cast<size_t>(_averageFromAmount > 0 ? _averageFromAmount : 1), 0);
}

std::string GameFramePerSecondScreen::Label(int average) const {
  if (average < 0) return "FPS:< 0";
  // The cache ends one below the limit: 299 is shown as a number, 300 already as "> 300".
  if (average >= _cacheNumbersAmount) return "FPS:> " + std::to_string(_cacheNumbersAmount);
  auto cached = CachedNumberStrings.find(average);
  return "FPS:" + (cached != CachedNumberStrings.end() ? cached->second : std::to_string(average));
}

void GameFramePerSecondScreen::Update() {
#if QUIVER_DEVELOPER
  if (_frameRateSamples.empty()) return;
  // Rounded to the nearest integer, halves to even; a zero frame time saturates instead of failing.
  const int sample = Mathf::RoundToInt(1.f / Time::smoothDeltaTime());
  // The counter and the ring are public, so an index left outside the ring restarts at 0.
  if (_averageCounter < 0 || _averageCounter >= static_cast<int>(_frameRateSamples.size())) _averageCounter = 0;
  _frameRateSamples[static_cast<size_t>(_averageCounter)] = sample;
  int64_t total = 0;  // 30 saturated samples overflow an int
  for (int s : _frameRateSamples) total += s;
  const int average =
      Mathf::RoundToInt(static_cast<float>(static_cast<double>(total) / static_cast<double>(_frameRateSamples.size())));
  _averageCounter = (_averageCounter + 1) % static_cast<int>(_frameRateSamples.size());
  _currentAveraged = average;
  if (Text) Text->SetText(Label(average));
#endif
}

}  // namespace quiver
