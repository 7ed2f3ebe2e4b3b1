#pragma once
// The render backend over OpenGL: each frame it draws every enabled camera of the render world in
// depth order (rect, projection, clear flags, sky gradient), the mesh renderers with their
// resolved material colours and emission (skinned meshes in their bind pose) lit by the brightest light and the ambient light, fogged
// as the render settings say, then sprites, lines, trails and particles facing the camera, the
// world-space UI with the main camera and the screen-space UI on top. Shadows are not drawn.
//
// Meshes are uploaded once per version and kept by mesh; a mesh that is gone is dropped at the end
// of the frame that no longer finds it alive.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gpu/FacingGeometry.h"
#include "engine/gpu/GlProgram.h"
#include "engine/gpu/GpuContext.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Camera;
class Mesh;
class MeshRenderer;

class SceneRenderer final : public RenderBackend {
 public:
  explicit SceneRenderer(std::shared_ptr<GpuContext> context);
  ~SceneRenderer() override;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // False when the shaders did not build (the reason in error()); such a renderer draws nothing.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  GpuContext& context() { return *context_; }

  // The frame of the world and the running engine's UI.
  void DrawFrame(RenderWorld& world) override;
  // The frame of the world and `ui` (null: no UI) sampling `font`.
  void Draw(RenderWorld& world, const UiDrawList* ui, const FontAtlas& font);

  struct Stats {
    int cameras = 0;       // cameras drawn last frame
    int meshDraws = 0;     // mesh draw calls last frame (one per material slot)
    int facingQuads = 0;   // sprite and particle quads last frame
    int uploads = 0;       // mesh uploads since the renderer was made
    int cachedMeshes = 0;  // meshes held on the GPU now
  };
  const Stats& stats() const { return stats_; }

 private:
  struct GpuMesh {
    std::weak_ptr<Mesh> mesh;
    uint32_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  struct Lighting;
  struct StreamBuffer {
    GLuint vao = 0, vbo = 0, ibo = 0;
  };

  void Build();
  void DrawCamera(RenderWorld& world, Camera& camera, const Lighting& lighting, const UiDrawList* worldUi);
  void DrawSky(const Lighting& lighting);
  void DrawMeshes(RenderWorld& world, Camera& camera, const Matrix4x4& viewProj, const Matrix4x4& view,
                  const Lighting& lighting);
  void DrawFacing(RenderWorld& world, Camera& camera, const Matrix4x4& viewProj);
  void DrawUi(const std::vector<UiVertex>& vertices, const std::vector<uint32_t>& indices, const Matrix4x4& projection,
              bool depthTest);
  void DrawColored(const std::vector<ColorVertex>& vertices, const std::vector<uint32_t>& indices,
                   const Matrix4x4& viewProj);
  const GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
  void DropGoneMeshes();
  void UploadFont(const FontAtlas& font);

  std::shared_ptr<GpuContext> context_;
  const GlApi& gl_;
  std::string error_;
  GlProgram litProgram_, colorProgram_, uiProgram_;
  struct {
    GLint model, viewProj, view, normalMatrix, color, emission, lightDir, lightColor, ambient, fogMode, fogColor, fog;
  } lit_{};
  GLint colorViewProj_ = -1, uiProjection_ = -1, uiAtlas_ = -1;
  StreamBuffer colorStream_, uiStream_;
  GLuint fontTexture_ = 0;
  uint32_t fontVersion_ = 0;
  bool fontUploaded_ = false;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  UiDrawList ui_;
  std::vector<float> scratch_;
  Stats stats_;
};

}  // namespace engine
