#pragma once
// The loading screen of the first scene. It loads the game scene (build index 1) in the background
// with its activation held, shows the progress on a fill bar with a percentage, and lets the game
// scene start only when the player has accepted the privacy terms, the SDK has announced that it
// is initialised, and the screen has been up for at least `minLoadingDuration` seconds. There is
// no time-out: it waits as long as consent or the SDK is outstanding.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class AsyncOperation;
}

namespace quiver {

class LoadingMaster : public engine::Behaviour {
 public:
  inline static engine::Ref<LoadingMaster> Instance;  // set at creation

  engine::Ref<engine::Image> loadFill;           // the bar
  engine::Ref<engine::Text> textMeshProUGUI;     // the percentage
  float currentFill = 0.f;                       // the displayed fill, 0 to 1
  float minLoadingDuration = 3.f;                // minimum seconds the loading screen stays
  double startLoadingTime = 0.0;                 // wall-clock seconds at which loading started
  bool waitedExtra = false;                      // the minimum-duration check has been made
  bool sdkInitialized = false;                   // the SDK's initialised event has arrived
  std::vector<engine::Ref<engine::Animator>> animators;  // stand still while consent is asked

  static constexpr int kGameSceneIndex = 1;
  static constexpr float kCreepStart = 0.89f;   // from here the bar creeps and the gate is asked
  static constexpr float kActivateFill = 0.99f;
  static constexpr float kSmoothing = 0.2f;

  void OnBrisvaneSdkInitialized();
  // The label for a fill: whole percent, halves to the even neighbour ("12%" for 0.125).
  static std::string PercentLabel(float fill);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadRoutine();
  bool PrivacyAccepted() const;
  void Display(float fill);
  void SetAnimatorsEnabled(bool enabled);
};

}  // namespace quiver
