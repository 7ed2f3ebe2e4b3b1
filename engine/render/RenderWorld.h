#pragma once
// The render module's per-engine state: screen, render settings, the lists of enabled renderers,
// particle systems, cameras and lights, and the recorder. A service of each engine; components
// register while enabled on an active object.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderRecorder.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"

namespace engine {

class Camera;
class EngineContext;
class Light;
class Material;
class ParticleSystem;
class Renderer;

class RenderWorld {
 public:
  explicit RenderWorld(EngineContext& engine);
  ~RenderWorld();
  RenderWorld(const RenderWorld&) = delete;
  RenderWorld& operator=(const RenderWorld&) = delete;

  static RenderWorld& Current();
  static RenderWorld* Find();  // without creating one

  // One frame: particles and trails step by `dt` scaled seconds, the frame is recorded, then the
  // attached backend (if any) draws it.
  void RenderFrameNow(float dt);
  // Held for as long as the world lives or until replaced; null detaches.
  void SetBackend(std::shared_ptr<RenderBackend> backend) { backend_ = std::move(backend); }
  RenderBackend* backend() const { return backend_.get(); }

  void Register(Renderer& renderer);
  void Unregister(Renderer& renderer);
  void Register(ParticleSystem& system);
  void Unregister(ParticleSystem& system);
  void Register(Camera& camera);
  void Unregister(Camera& camera);
  void Register(Light& light);
  void Unregister(Light& light);
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }

  struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 440.f;
    Rect safeArea{0.f, 0.f, 1080.f, 1920.f};
    ScreenOrientation orientation = ScreenOrientation::Portrait;
  };
  struct SettingsState {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.f;
    float fogEndDistance = 300.f;
    std::shared_ptr<Material> skybox;
    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.f};
    float ambientIntensity = 1.f;
  };
  ScreenState screen;
  SettingsState settings;
  RenderFrame lastFrame;
  int framesRecorded = 0;
  int logInterval = 0;

 private:
  std::vector<Renderer*> renderers_;  // each renderer knows its slot (swap-remove)
  std::vector<ParticleSystem*> particleSystems_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::shared_ptr<RenderBackend> backend_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // hooks in the engine check it
  EngineContext& engine_;
  uint64_t hook_ = 0;
};

}  // namespace engine
