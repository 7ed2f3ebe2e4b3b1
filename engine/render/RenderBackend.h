#pragma once
// A drawing backend attached to a render world: at the Render phase of every frame, once the frame
// is recorded, it draws what the world holds. Without one the frame is only recorded.
namespace engine {

class RenderWorld;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void DrawFrame(RenderWorld& world) = 0;
};

}  // namespace engine
