#pragma once
// The climax multiplier sign. Once triggered it runs ahead of the player toward its end point,
// growing, recolouring and counting up from "1x" to its maximum; the stretch ends at the end point
// or when the player touches the climax crowd, and the lead bow then looses one bonus volley of
// its arrows per shot times the multiplier reached. Completed climaxes are stored.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "engine/tween/TweenRef.h"
#include "engine/ui/WorldText.h"
#include "game/common/IntPair.h"

namespace quiver {

class PlayerGun;

class FollowerClimaxNumerator : public engine::Behaviour {
 public:
  static constexpr const char* CompletedClimaxCountKey = "completed_climax_count";
  inline static engine::Ref<FollowerClimaxNumerator> Instance;  // the sign created last
  static FollowerClimaxNumerator* I() { return Instance.get(); }

  engine::Ref<engine::Transform> endPoint;
  float firstDist = 0.f;  // end point z - the sign's z at creation
  engine::Ref<engine::WorldText> numeratorText;
  int32_t maxNumberOnNumerator = 8;
  bool isTriggered = false;
  bool isUsed = false;
  bool isJumped = false;
  bool isEnded = false;  // the stretch has ended once; a second end is ignored
  engine::Ref<engine::Transform> playerTransform;
  float zOffset = 0.f;
  engine::Ref<engine::Transform> meshTransform;
  engine::Ref<engine::Renderer> meshRenderer, followerRenderer;
  engine::Vector3 meshScale0 = engine::Vector3::one(), meshPosition0;
  float maxRelativeScale = 3.f;
  engine::AnimationCurve growingCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  bool dynamicColor = true;
  engine::Gradient colorSpectrumByNumber;
  float scaleBumpAmount = 0.2f;
  float scaleBumpLoopDuration = 0.5f;
  std::vector<engine::Ref<engine::ParticleSystem>> bestScoreParticles;
  engine::Ref<engine::GameObject> onMoveObject, onCompleteParticle, onMultiplyParticle;
  float onMultiplyParticleLifetime = 4.f;
  float runnerToClimaxCamDuration = 0.1f, climaxToRunnerCamDuration = 0.1f;
  float postClimaxShootCooldown = 2.f;
  float jumpToGunPeriod = 0.5f;
  float jumpHeightOverTarget = 4.f;
  engine::AnimationCurve flyingHeightCurve;  // 0 at both ends by default: no extra height
  float onJumpPunchScaleAmount = 0.001f, onJumpLastScaleAmount = 0.003f;
  float climaxFireRateCooldown = 1.f;
  float currentRatio = 1.f;
  int32_t currentMultiplier = 1;
  int32_t completedClimaxCount = 0;
  IntPair climaxCountInterval;  // the climax crowd's count range for this many completed climaxes
  // Camera points of the climax view and of the run (the recipe sets them).
  engine::Ref<engine::Transform> climaxCamera, camRunner;

  void StartFollow(engine::Transform* playerTransfrom);
  // The player touched the climax crowd.
  void HitPeople();
  void JumpToGun(PlayerGun* playerGun);
  void SetGroupCounts();
  void SetNumeratorText(const std::string& newText);
  void CheckNewDistRatio();
  void CheckColor(float ratio);
  void CheckGrow(float ratio);
  // Once per climax: the boost, the climax camera and the volley of the lead bow.
  void OnEndFollowing(float ratio);
  void UpdateCompletedCount();
  // (end point z - the sign's z) / firstDist; 0 for a sign created on its end point.
  float DistRatio() const;
  // floor(M + (1 - M) x clamp01(ratio)).
  int32_t MultiplierFor(float ratio) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static engine::Routine JumpRoutine(engine::Ref<FollowerClimaxNumerator> self, engine::Ref<PlayerGun> gun);
  engine::TweenRef pulse_;
};

}  // namespace quiver
