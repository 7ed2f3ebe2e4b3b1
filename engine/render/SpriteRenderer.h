#pragma once
// A flat sprite in the scene (the ground gradient), tinted by a colour.
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer final : public Renderer {
 public:
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

 private:
  std::string sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
