/*
 * Writes an integer to its label and rebuilds the mesh in the same call; an unset label is
 * skipped.
 */
#include "game/economy/CurrencyTextObject.h"

#include <string>

namespace quiver {

void CurrencyTextObject::SetText(int val) {
  engine::Text* text = currencyText.get();
  if (!text) return;
  text->SetText(std::to_string(val));
  text->ForceMeshUpdate();
}

}  // namespace quiver
