#pragma once
// One reaction of an interaction body: filters, interaction modules and effect modules.
#include <optional>
#include <vector>

#include "core/interaction/InteractionFilter.h"
#include "core/interaction/InteractionModulesContainer.h"
#include "core/modules/EffectModulesContainer.h"

namespace quiver {

struct InteractionEffectHandler {
  std::optional<InteractionModulesContainer> interactionModulesToActivate = InteractionModulesContainer{};
  std::optional<EffectModulesContainer> effectModulesToActivate = EffectModulesContainer{};
  // none: the handler is faulty and never fires ("interactionFilters is null").
  std::optional<std::vector<std::optional<InteractionFilter>>> interactionFilters =
      std::vector<std::optional<InteractionFilter>>{};

  // Fires when some filter passes for this body's state and the other body's type and state;
  // without another body no filter is evaluated.
  bool TryActivate(InteractionObjectState thisInteractableState, InteractionBody* otherBody,
                   const engine::Collision* other);
  // Fires both containers without looking at the filters.
  bool ForceActivate(InteractionBody* otherBody, const engine::Collision* other);
};

}  // namespace quiver
