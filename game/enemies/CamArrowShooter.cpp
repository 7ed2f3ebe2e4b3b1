/*
 * Polls the mouse each frame and turns a primary-button press into one launched arrow; outside
 * QUIVER_DEVELOPER builds Update is empty.
 */
#include "game/enemies/CamArrowShooter.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/enemies/CamArrow.h"

using namespace engine;

namespace quiver {

void CamArrowShooter::Update() {
#if QUIVER_DEVELOPER
  if (!Input::GetMouseButtonDown(0)) return;
  Camera* cam = Camera::main();
  // Both checks come before the spawn, so a press without a main camera or a known template is
  // ignored.
  if (!cam || !Templates::Has(arrowTemplate)) return;
  const Ray ray = cam->ScreenPointToRay(Input::mousePosition());
  GameObject* arrow = Templates::Instantiate(arrowTemplate, cam->transform()->position(),
                                             Quaternion::LookRotation(ray.direction(), Vector3::up()), nullptr);
  if (CamArrow* cam_arrow = arrow ? arrow->GetComponent<CamArrow>() : nullptr) cam_arrow->Initialize(ray.direction() * arrowVel);
#endif
}

}  // namespace quiver
