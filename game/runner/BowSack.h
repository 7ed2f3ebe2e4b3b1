#pragma once
// The arrow holder of one bow: carries the fan of one shot. It loads a private copy of the drawn
// magazine entry and as many pooled flying arrows as there are arrows per shot, lays them out as
// a fan around its pivot that closes as the string is drawn, and shoots them all at the loose.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/runner/BulletInMagazine.h"

namespace quiver {

class BulletInGame;

class BowSack : public engine::Behaviour {
 public:
  std::vector<engine::Ref<BulletInGame>> spawnedBullets;  // the loaded arrows, in fan order
  engine::Ref<engine::Transform> arrowParent;             // the pivot the arrows hang under
  std::shared_ptr<BulletInMagazine> templateBullet;       // this fan's own copy of the entry
  float totalAngleStart = 0.f;  // degrees of spread at no draw
  float totalAngleEnd = 0.f;    // degrees of spread at full draw
  float stretchPercentage = 0.f;  // draw amount 0..1 used for the spread
  engine::Ref<engine::Transform> sackStringTarget;
  bool followStringTarget = false;  // while set the holder sits on the string's draw point

  // A copy of the entry, plus Fire / Ice for the shooter's FireBullets / IceBullets mode. A null
  // entry (empty magazine) leaves no template, and then nothing is loaded.
  void AssignBulletInMagazine(const std::shared_ptr<BulletInMagazine>& newTemplate);
  // Stops following the string and loads the current arrows per shot (no bump).
  void SpawnStart();
  void SpawnStart(int customArowCount);
  // At least one arrow. The same count changes nothing; fewer cleanly destroys the last ones;
  // more takes arrows from the flying-arrow pool (punching their scale with bumpNew). Then the
  // spreads for the new count and the layout.
  void ChangeArrowCount(int newCount, bool bumpNew);
  void StartFollowStringTarget(engine::Transform* newTarget);
  void SetStretchPercentage(float to);
  // Lays the fan out: arrow i of n at -A/2 + i A/(n-1) degrees about the holder's up, A the spread
  // at the current draw. In the run the holder first faces world forward.
  void UpdateBulletTransforms();
  // Full draw, then every arrow shot along its own forward; the list is emptied.
  void ShootAllBullets(bool multipleBoss, std::function<void()> onStick);
  // Every arrow under the pivot (listed or not) cleanly destroyed; the list emptied.
  void DestroyAllBullets();
  void AddObjectToAllBullets(const std::string& templateName, engine::Vector3 localPosition);
  void SetBulletLifeAndSpeed(float newLife, float newSpeed);

 protected:
  void LateUpdate() override;

 private:
  engine::Transform* Pivot() const;
};

}  // namespace quiver
