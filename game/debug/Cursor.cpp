/*
 * Puts its object at the mouse position every frame and deactivates it on the first update outside
 * the merge state.
 */
#include "game/debug/Cursor.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/common/GameStates.h"

namespace quiver {

void Cursor::Update() {
  transform()->SetPosition(engine::Input::mousePosition());
  if (!GameStates::Is(GameState::Merge)) gameObject()->SetActive(false);
}

}  // namespace quiver
