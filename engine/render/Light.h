/*
 * Holds a light's settings and has the light listed in the render world while it is enabled. Most
 * setters store what they are given; intensity, range and shadow strength are limited first.
 */
#pragma once
// A light source. Headless: its settings are recorded.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light final : public Component {
 public:
  // Unregisters, so the render world keeps no pointer to a destroyed light.
  ~Light() override;
  bool enabled() const { return enabledFlag(); }
  void SetEnabled(bool enabled) { ChangeEnabled(enabled); }

  LightType type() const { return type_; }
  // Changes the type alone: a new light switched to Spot starts with the default range of 10 and
  // angle of 30 degrees.
  void SetType(LightType type) { type_ = type; }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity < 0.f ? 0.f : intensity; }  // negative is stored as 0
  float range() const { return range_; }
  void SetRange(float range) { range_ = range < 0.f ? 0.f : range; }
  float spotAngle() const { return spotAngle_; }
  void SetSpotAngle(float degrees) { spotAngle_ = degrees; }
  LightShadows shadows() const { return shadows_; }
  void SetShadows(LightShadows shadows) { shadows_ = shadows; }
  float shadowStrength() const { return shadowStrength_; }
  // Held within 0 to 1: -0.5 is stored as 0 and 1.5 as 1.
  void SetShadowStrength(float strength) { shadowStrength_ = strength < 0.f ? 0.f : (strength > 1.f ? 1.f : strength); }
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  LightType type_ = LightType::Directional;
  Color color_ = Color::white();
  float intensity_ = 1.f;
  float range_ = 10.f;
  float spotAngle_ = 30.f;
  LightShadows shadows_ = LightShadows::None;
  float shadowStrength_ = 1.f;
  // -1 has every bit set, so no layer is masked out by default.
  int cullingMask_ = -1;
};

}  // namespace engine
