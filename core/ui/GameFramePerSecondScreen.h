#pragma once
// The developer frame-rate counter: "FPS:" and the average of the last 30 smoothed frame rates.
// It counts only in developer builds (QUIVER_DEVELOPER); elsewhere its label stays as it is.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace quiver {

class GameFramePerSecondScreen : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Text;
  std::map<int, std::string> CachedNumberStrings;  // "0" .. "299"
  std::vector<int> _frameRateSamples;
  int _cacheNumbersAmount = 300;
  int _averageFromAmount = 30;
  int _averageCounter = 0;  // the next sample slot
  int _currentAveraged = 0;

  // The label for an average: the cached number, "< 0" or "> 300".
  std::string Label(int average) const;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace quiver
