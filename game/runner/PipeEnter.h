#pragma once
// A pipe on the track: an arrow that strikes its mouth sinks in, vanishes a moment, reappears
// inside the outlet and flies out along it at a fixed speed, marked as a post-pipe arrow. Once, a
// pipe may release a kill wave at its outlet that kills every enemy inside a box.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "game/common/IStickable.h"

namespace engine {
class Rigidbody;
}

namespace quiver {

class BulletInGame;

class PipeEnter : public engine::Behaviour, public IStickable {
 public:
  struct EnteredArrowData {
    float enterSpeed = 0.f;
    engine::Ref<BulletInGame> arrow;
    engine::Ref<engine::Rigidbody> arrowRb;
    engine::Ref<engine::Transform> arrowTrf;
  };

  float penetrationBeforeTeleport = 0.3f;
  float penetrationBeforeOut = 0.3f;
  float inPipePeriod = 0.3f;
  float dictatedSpeed = 10.f;
  float postPipeLife = 8.f;
  engine::Ref<engine::Transform> pipeOutput;
  engine::Ref<engine::Transform> enterPart, exitPart;
  engine::Vector3 enterPartScale0 = engine::Vector3::one(), exitPartScale0 = engine::Vector3::one();
  float bumpCooldown = 0.02f;
  bool enterBumpReady = true, exitBumpReady = true;
  bool killWaveOnOut = false;
  float killWaveDelay = 0.3f;
  engine::Vector3 killWaveBox{10.f, 4.f, 2.f};
  int killWaveLayerMask = ~0;
  engine::Vector3 killWaveDirection{-1.f, 0.f, 0.f};
  int enterBumps = 0, exitBumps = 0;  // punches so far

  StickType GetStickType() override { return StickType::Parent; }
  void Stick(BulletInGame* arrow, engine::Rigidbody* stuckRb, engine::Vector3 stickPos, engine::Vector3 stickNormal) override;
  float GetBulletLifetime() override { return postPipeLife; }
  bool ScaleDownOnDestroy() override { return true; }
  bool RunsStickCallbacks() const override { return false; }
  // Kills every enemy with a collider in the box, once each. Returns how many died.
  int CreateKillWave();

 protected:
  void Awake() override;

 private:
  static engine::Routine Passage(engine::Ref<PipeEnter> self, EnteredArrowData data);
  void Punch(bool enter);
};

}  // namespace quiver
