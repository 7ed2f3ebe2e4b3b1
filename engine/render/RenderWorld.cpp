/*
 * Does one engine's work at the Render phase and holds the state that work reads. A hook set in
 * the constructor calls RenderFrameNow, which steps the particle systems, then the renderers,
 * gathers counts into a RenderFrame and passes the world to the backend if one is attached.
 * Components enter and leave the walked lists through Register and Unregister. Screen,
 * RenderSettings and, apart from Describe, RenderRecorder are static access to the fields of the
 * same world, found through Current, so they need an engine whose render state is still alive.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/context/EngineContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

RenderWorld::RenderWorld(EngineContext& engine) : engine_(engine) {
  // The hook captures a bare `this`, so it also carries a weak reference to alive_, which expires
  // together with the world.
  std::weak_ptr<int> alive = alive_;
  hook_ = engine.AddHook(
      FramePhase::Render,
      [this, alive] {
        // Must come first: once the token has expired, `this` is dangling and no member may be
        // touched.
        if (alive.expired()) return;
        RenderFrameNow(Time::deltaTime());
      });
}

// Components may outlive this state (it goes first at engine shutdown); their slots are checked
// against the lists on every use, so nothing here reaches back into them.
RenderWorld::~RenderWorld() { engine_.RemoveHook(hook_); }

namespace {
// A stored slot counts only if the list holds this very item there. A slot of -1, one past the end
// (2 in a list of two) or one left over from another world's list fails the test instead of
// hitting a wrong entry.
template <class T>
bool Listed(const std::vector<T*>& list, const T& item, int slot) {
  return slot >= 0 && slot < static_cast<int>(list.size()) && list[slot] == &item;
}
}  // namespace

// Stop must not return, because the pointer is dereferenced right after it. Code that may run
// during teardown uses Find and checks for null.
RenderWorld& RenderWorld::Current() {
  auto* render = EngineContext::Require("RenderWorld").services().Find<RenderWorld>();
  if (!render) {
    EngineContext::Stop("RenderWorld", "the engine's render state is already gone");
  }
  return *render;
}
RenderWorld* RenderWorld::Find() { return EngineContext::Find<RenderWorld>(); }

void RenderWorld::Register(Renderer& renderer) {
  // Registering twice keeps the first entry, so a renderer is stepped and counted once per frame.
  if (Listed(renderers_, renderer, renderer.registrySlot_)) return;
  renderer.registrySlot_ = static_cast<int>(renderers_.size());
  renderers_.push_back(&renderer);
}

void RenderWorld::Unregister(Renderer& renderer) {
  const int slot = renderer.registrySlot_;
  if (!Listed(renderers_, renderer, slot)) return;
  // The last entry fills the hole, which makes removal constant time but changes the list order:
  // removing slot 1 of four moves the entry from slot 3 to slot 1.
  renderers_[slot] = renderers_.back();
  renderers_[slot]->registrySlot_ = slot;
  renderers_.pop_back();
  // Has to follow the swap. When the renderer is itself the last entry, the swap writes its old
  // slot back into it, and only this line clears it.
  renderer.registrySlot_ = -1;
}

// Same slot scheme as for renderers; RenderFrameNow also relies on the slot to tell whether a
// system is still registered.
void RenderWorld::Register(ParticleSystem& system) {
  if (Listed(particleSystems_, system, system.registrySlot_)) return;
  system.registrySlot_ = static_cast<int>(particleSystems_.size());
  particleSystems_.push_back(&system);
}

void RenderWorld::Unregister(ParticleSystem& system) {
  const int slot = system.registrySlot_;
  if (!Listed(particleSystems_, system, slot)) return;
  particleSystems_[slot] = particleSystems_.back();
  particleSystems_[slot]->registrySlot_ = slot;
  particleSystems_.pop_back();
  system.registrySlot_ = -1;
}

// Cameras and lights carry no slot: a linear search keeps out duplicates, and std::erase keeps the
// remaining order and does nothing for an entry that is not listed.
void RenderWorld::Register(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}
void RenderWorld::Unregister(Camera& camera) { std::erase(cameras_, &camera); }
void RenderWorld::Register(Light& light) {
  if (std::find(lights_.begin(), lights_.end(), &light) == lights_.end()) lights_.push_back(&light);
}
void RenderWorld::Unregister(Light& light) { std::erase(lights_, &light); }

void RenderWorld::RenderFrameNow(float dt) {
  // Stepping may disable components (a finished system's owner reacting later); walk by index
  // over a copy so removals cannot skip or repeat entries.
  const std::vector<ParticleSystem*> systems = particleSystems_;
  // A system that an earlier Simulate caused to unregister is skipped, and one registered during
  // the walk waits for the next frame. The time source is picked per system, so `dt` reaches only
  // those on scaled time.
  for (ParticleSystem* system : systems)
    if (Listed(particleSystems_, *system, system->registrySlot_)) system->Simulate(system->main().useUnscaledTime ? Time::unscaledDeltaTime() : dt);

  RenderFrame frame;
  frame.frame = Time::frameCount();
  frame.fog = settings.fog;
  // This walks the live list, so a RenderStep override must not enable, disable or destroy
  // renderers: that would change the vector under the loop.
  for (Renderer* r : renderers_) {
    // Comes before the visibility test, so a registered renderer without a material still gets its
    // step.
    r->RenderStep(dt);
    if (!r->isVisible()) continue;
    ++frame.visibleRenderers;
    // Empty slots count too: three slots with one material filled add 3.
    frame.materialSlots += r->materialCount();
    if (r->shadowCastingMode() != ShadowCastingMode::Off) ++frame.shadowCasters;
    if (auto* trail = dynamic_cast<TrailRenderer*>(r)) frame.trailPoints += trail->positionCount();
  }
  // Counted after stepping, so the totals show this frame's births and deaths. A paused system
  // adds its particles but not to the playing count.
  for (ParticleSystem* p : particleSystems_) {
    if (p->isPlaying()) ++frame.playingParticleSystems;
    frame.particles += p->particleCount();
  }
  frame.lights = static_cast<int>(lights_.size());
  frame.cameras = static_cast<int>(cameras_.size());
  // Stored before drawing, so a backend that reads lastFrame gets the frame it is about to draw.
  lastFrame = frame;
  ++framesRecorded;
  // The test for a positive interval also guards the modulo against zero. With an interval of 60,
  // the 60th and 120th recorded frames are logged, whatever their Time::frameCount().
  if (logInterval > 0 && framesRecorded % logInterval == 0) Log::Info(RenderRecorder::Describe(frame));
  if (backend_) backend_->DrawFrame(*this);
}

// --- Screen ---

int Screen::width() { return RenderWorld::Current().screen.width; }
int Screen::height() { return RenderWorld::Current().screen.height; }

void Screen::SetResolution(int width, int height) {
  auto& s = RenderWorld::Current().screen;
  if (width < 1 || height < 1) {
    Log::Warning("Screen: resolution " + std::to_string(width) + " x " + std::to_string(height) +
                 " refused below 1 pixel; 1 is used");
    width = std::max(width, 1);
    height = std::max(height, 1);
  }
  // Must be worked out before the size changes, since it compares the safe area with the old
  // screen. At 1080 x 1920 a full safe area follows a change to 1920 x 1080 and becomes full
  // there; a custom one keeps its coordinates and is only clipped again.
  const bool wholeScreen = s.safeArea == Rect(0.f, 0.f, static_cast<float>(s.width), static_cast<float>(s.height));
  s.width = width;
  s.height = height;
  if (wholeScreen)
    s.safeArea = Rect(0.f, 0.f, static_cast<float>(width), static_cast<float>(height));
  else
    SetSafeArea(s.safeArea);
}

float Screen::dpi() { return RenderWorld::Current().screen.dpi; }

void Screen::SetDpi(float dpi) {
  // Written as a negated comparison so that NaN is refused along with zero and negatives; infinity
  // needs the second test. The old dpi stays in force.
  if (!(dpi > 0.f) || !std::isfinite(dpi)) {
    Log::Warning("Screen: dpi " + std::to_string(dpi) + " refused");
    return;
  }
  RenderWorld::Current().screen.dpi = dpi;
}

Rect Screen::safeArea() { return RenderWorld::Current().screen.safeArea; }

// Orders the edges, turns a non-finite edge into 0 and clamps to the screen. On a 1080 wide
// screen, x from -10 to 1090 becomes 0 to 1080; an area wholly outside collapses to zero size at
// the nearest edge.
void Screen::SetSafeArea(const Rect& area) {
  auto& s = RenderWorld::Current().screen;
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  auto finite = [](float v) { return std::isfinite(v) ? v : 0.f; };
  float x0 = finite(std::min(area.xMin(), area.xMax())), x1 = finite(std::max(area.xMin(), area.xMax()));
  float y0 = finite(std::min(area.yMin(), area.yMax())), y1 = finite(std::max(area.yMin(), area.yMax()));
  const Rect clipped = Rect::MinMaxRect(std::clamp(x0, 0.f, w), std::clamp(y0, 0.f, h), std::clamp(x1, 0.f, w),
                                        std::clamp(y1, 0.f, h));
  if (clipped != area) Log::Warning("Screen: safe area clipped to the screen");
  // SetResolution passes this very field as `area`, so it is written only after the last read of
  // `area`.
  s.safeArea = clipped;
}

ScreenOrientation Screen::orientation() { return RenderWorld::Current().screen.orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { RenderWorld::Current().screen.orientation = orientation; }

// --- RenderSettings ---

namespace {
// Looked up anew on each call, so no reference to one engine's settings is kept for the next.
RenderWorld::SettingsState& settings() { return RenderWorld::Current().settings; }
}  // namespace

bool RenderSettings::fog() { return settings().fog; }
void RenderSettings::SetFog(bool on) { settings().fog = on; }
Color RenderSettings::fogColor() { return settings().fogColor; }
void RenderSettings::SetFogColor(Color color) { settings().fogColor = color; }
FogMode RenderSettings::fogMode() { return settings().fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { settings().fogMode = mode; }
float RenderSettings::fogDensity() { return settings().fogDensity; }
// NaN fails the comparison and is stored as 0 too.
void RenderSettings::SetFogDensity(float density) { settings().fogDensity = density > 0.f ? density : 0.f; }
float RenderSettings::fogStartDistance() { return settings().fogStartDistance; }
void RenderSettings::SetFogStartDistance(float distance) { settings().fogStartDistance = distance; }
float RenderSettings::fogEndDistance() { return settings().fogEndDistance; }
void RenderSettings::SetFogEndDistance(float distance) { settings().fogEndDistance = distance; }
std::shared_ptr<Material> RenderSettings::skybox() { return settings().skybox; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) { settings().skybox = std::move(material); }
AmbientMode RenderSettings::ambientMode() { return settings().ambientMode; }
void RenderSettings::SetAmbientMode(AmbientMode mode) { settings().ambientMode = mode; }
Color RenderSettings::ambientLight() { return settings().ambientLight; }
void RenderSettings::SetAmbientLight(Color color) { settings().ambientLight = color; }
float RenderSettings::ambientIntensity() { return settings().ambientIntensity; }
void RenderSettings::SetAmbientIntensity(float intensity) { settings().ambientIntensity = intensity; }

// --- RenderRecorder ---

const RenderFrame& RenderRecorder::lastFrame() { return RenderWorld::Current().lastFrame; }
int RenderRecorder::framesRecorded() { return RenderWorld::Current().framesRecorded; }
// Zero or a negative interval turns logging off.
void RenderRecorder::SetLogInterval(int frames) { RenderWorld::Current().logInterval = frames > 0 ? frames : 0; }

// Uses only the frame passed in, so it works without an engine.
std::string RenderRecorder::Describe(const RenderFrame& f) {
  return "frame " + std::to_string(f.frame) + ": " + std::to_string(f.visibleRenderers) + " renderers (" +
         std::to_string(f.materialSlots) + " material slots, " + std::to_string(f.shadowCasters) +
         " casting shadows), " + std::to_string(f.particles) + " particles in " +
         std::to_string(f.playingParticleSystems) + " playing systems, " + std::to_string(f.trailPoints) +
         " trail points, " + std::to_string(f.lights) + " lights, " + std::to_string(f.cameras) + " cameras, fog " +
         (f.fog ? "on" : "off");
}

}  // namespace engine
