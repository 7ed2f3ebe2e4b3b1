#pragma once
// Scene-wide look: fog, sky material and ambient light. Per engine (a fresh Engine starts at the
// defaults below); the headless backend only records them.
#include <memory>

#include "engine/math/Color.h"

namespace engine {

class Material;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };

class RenderSettings {
 public:
  static bool fog();  // default off
  static void SetFog(bool on);
  static Color fogColor();  // default (0.5, 0.5, 0.5, 1)
  static void SetFogColor(Color color);
  static FogMode fogMode();  // default ExponentialSquared
  static void SetFogMode(FogMode mode);
  static float fogDensity();  // default 0.01; negative is stored as 0
  static void SetFogDensity(float density);
  // Linear fog distances in world units; defaults 0 and 300.
  static float fogStartDistance();
  static void SetFogStartDistance(float distance);
  static float fogEndDistance();
  static void SetFogEndDistance(float distance);

  static std::shared_ptr<Material> skybox();  // none by default
  static void SetSkybox(std::shared_ptr<Material> material);

  static AmbientMode ambientMode();  // default Skybox
  static void SetAmbientMode(AmbientMode mode);
  static Color ambientLight();  // default (0.212, 0.227, 0.259, 1)
  static void SetAmbientLight(Color color);
  static float ambientIntensity();  // default 1
  static void SetAmbientIntensity(float intensity);
};

}  // namespace engine
