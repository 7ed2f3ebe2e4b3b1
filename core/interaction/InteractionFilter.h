#pragma once
// Filters of one reaction: this body's state, and the other body's type and state.
#include <optional>
#include <vector>

#include "core/base/FlagsHelper.h"
#include "core/interaction/InteractionObjectState.h"
#include "core/interaction/InteractionObjectTypes.h"

namespace quiver {

struct OtherInteractionObjectFilter {
  InteractionObjectState otherObjectStateFilter = static_cast<InteractionObjectState>(0);
  InteractionObjectTypes otherObjectTypeFilter = static_cast<InteractionObjectTypes>(0);

  bool IsOtherValidFilter(InteractionObjectTypes otherInteractableType,
                          InteractionObjectState otherInteractableState) const {
    return FlagsHelper::IsSet(otherObjectTypeFilter, otherInteractableType) &&
           FlagsHelper::IsSet(otherObjectStateFilter, otherInteractableState);
  }
};

struct InteractionFilter {
  InteractionObjectState thisObjectStateFilter = static_cast<InteractionObjectState>(0);
  // An absent entry (none) fails, as an entry that accepts nothing would.
  std::vector<std::optional<OtherInteractionObjectFilter>> otherObjectFilters;

  // This body's state must pass, then some entry of otherObjectFilters; an empty list never passes.
  bool IsValidFilter(InteractionObjectState thisInteractableState, InteractionObjectTypes otherInteractableType,
                     InteractionObjectState otherInteractableState) const {
    if (!FlagsHelper::IsSet(thisObjectStateFilter, thisInteractableState)) return false;
    for (const auto& other : otherObjectFilters)
      if (other && other->IsOtherValidFilter(otherInteractableType, otherInteractableState)) return true;
    return false;
  }
};

}  // namespace quiver
