#pragma once
// Replays editor-made tween templates, chosen by type, on whatever objects the caller names.
#include <map>
#include <optional>
#include <vector>

#include "core/base/Singleton.h"
#include "core/feedback/TweenAnimation.h"
#include "core/feedback/TweenTemplateType.h"
#include "core/feedback/TweenTypeContainer.h"
#include "core/feedback/TweenPlayInstruction.h"

namespace quiver {

class TweenController : public Singleton<TweenController> {
 public:
  std::vector<TweenTypeContainer> tweenTypeContainers;
  // Built from the list when first active and again by every GetTweenTargetTypes; a later
  // container of a type replaces an earlier one.
  std::map<TweenTemplateType, TweenTypeContainer> tweenTypeToContainers;

  // Plays the template's component i on instruction i. A list of another length than the
  // template's components (or none) logs "COMPONENTS ARE FAULTY" and plays nothing; a position
  // whose component, instruction or target is missing is skipped. A type without a template does
  // nothing.
  void PlayTween(TweenTemplateType templateTypeToPlay,
                 const std::optional<std::vector<TweenPlayInstruction>>& componentsOrdered);
  // The object kinds that the template's components expect, in order; empty without a template.
  std::vector<TweenTargetType> GetTweenTargetTypes(TweenTemplateType wantedType);

 protected:
  void Awake() override;

 private:
  void BuildMap();
};

}  // namespace quiver
