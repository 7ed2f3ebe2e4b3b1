#include "app/Autoplay.h"

#include <cstdio>

#include "engine/spline/SplineComputer.h"
#include "engine/ui/UIInput.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScript.h"
#include "sdk/privacypolicy/PrivacyPolicyController.h"

namespace quiver {

void Autoplay::Update() {
  // Say once per level what was built.
  LevelManager* levels = LevelManager::I();
  LevelScript* level = levels ? levels->CurrentLevel.get() : nullptr;
  const bool assembled = level && level->currentSplineComputer && level->generateLevelRoutine.IsValid() &&
                         !level->generateLevelRoutine.IsRunning();
  if (assembled && level != reportedLevel_.get()) {
    reportedLevel_ = engine::Ref<LevelScript>(level);
    std::string pieces;
    for (const std::string& piece : level->levelData) pieces += (pieces.empty() ? "" : ", ") + piece;
    char length[32];
    std::snprintf(length, sizeof length, "%.1f", static_cast<double>(level->currentSplineComputer->CalculateLength()));
    if (report)
      report("level " + std::to_string(levels->LevelIndex + 1) + " assembled: " + pieces + "; track " + length + " long");
  }
  if (engine::Object::FindObjectOfType<brisvane::PrivacyPolicyController>() &&
      engine::UIInput::ClickByName(brisvane::PrivacyPolicyController::AcceptButtonName)) {
    if (report) report("autoplay: accepted the privacy window");
  }
}

}  // namespace quiver
