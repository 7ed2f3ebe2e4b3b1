#pragma once
// The headless backend: at the Render phase of every frame it steps particles and trails, then
// records what the frame would show. Cheap counts only, so it can run every frame of a headless play.
#include <string>

namespace engine {

struct RenderFrame {
  int frame = 0;                   // Time::frameCount() of the recorded frame
  int visibleRenderers = 0;        // Renderer::isVisible()
  int materialSlots = 0;           // material slots over the visible renderers (draw calls)
  int shadowCasters = 0;           // visible renderers that cast shadows
  int playingParticleSystems = 0;  // active systems that are playing
  int particles = 0;               // live particles over every active system
  int lights = 0;                  // enabled lights on active objects
  int cameras = 0;                 // enabled cameras on active objects
  int trailPoints = 0;             // recorded points over the visible trails
  bool fog = false;
};

class RenderRecorder {
 public:
  // The last recorded frame of the running engine (all zero before the first frame).
  static const RenderFrame& lastFrame();
  static int framesRecorded();
  // One line describing a frame, for the headless run's log.
  static std::string Describe(const RenderFrame& frame);
  // Logs Describe(lastFrame()) every `frames` frames (0, the default, logs nothing).
  static void SetLogInterval(int frames);
};

}  // namespace engine
